// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QToolButton>

namespace Wtk {

// An icon button at one end of a WSlider. It is a picture until made
// focusable: then it is a Tab stop that Space, Return and Enter click, shows
// the focus ring while focused and is a button to assistive tools (a picture
// otherwise, see WSliderIconAccessible).
class WTK_EXPORT WSliderIconButton : public QToolButton
{
    Q_OBJECT
public:
    explicit WSliderIconButton(const QString &objectName, QWidget *parent = nullptr);

    void setFocusable(bool focusable);
    bool isFocusable() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace Wtk
