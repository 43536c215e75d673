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
    // Constructs an icon button named objectName, not focusable, with the given parent.
    explicit WSliderIconButton(const QString &objectName, QWidget *parent = nullptr);

    // Makes the button a Tab stop that Space, Return and Enter click, or a mere picture.
    void setFocusable(bool focusable);
    // Whether the button is a Tab stop.
    bool isFocusable() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace Wtk
