// SPDX-License-Identifier: MIT
#pragma once

#include "WtkExport.h"

#include <QPushButton>

namespace Wtk {

// The recommended action of a group of buttons: highlight-coloured background
// with the highlighted-text colour, so it stands out beside plain buttons.
// The highlight is drawn in the shade that keeps the text legible and the
// button distinct from the window (WStyle::accentFill()).
class WTK_EXPORT WSuggestButton : public QPushButton
{
    Q_OBJECT

public:
    // Constructs a suggested button without text, with the given parent.
    explicit WSuggestButton(QWidget *parent = nullptr);
    // Constructs a suggested button showing text, with the given parent.
    explicit WSuggestButton(const QString &text, QWidget *parent = nullptr);

    // The size that shows the whole text.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};

} // namespace Wtk
