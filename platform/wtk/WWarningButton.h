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
    // Constructs a warning button without text, with the given parent.
    explicit WWarningButton(QWidget *parent = nullptr);
    // Constructs a warning button showing text, with the given parent.
    explicit WWarningButton(const QString &text, QWidget *parent = nullptr);

    // The size that shows the whole text.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};

} // namespace Wtk
