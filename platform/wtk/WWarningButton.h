// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QPushButton>

namespace Wtk {

// A button for an action that destroys or discards something: a plain
// background with its text in a warning red, in the shade of the toolkit's
// warning colour that reads on the background.
class WTK_EXPORT WWarningButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WWarningButton(QWidget *parent = nullptr);
    explicit WWarningButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};

} // namespace Wtk
