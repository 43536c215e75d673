// SPDX-License-Identifier: MIT
#pragma once

#include "TranslucentFrame.h"

namespace Wtk {
class WIconButton;
}

namespace lum {
namespace widgets {

// The arrow at the right end of a row that leads to a further page.
class NextButton : public TranslucentFrame
{
    Q_OBJECT
public:
    // Constructs the arrow with the given parent.
    explicit NextButton(QWidget *parent = nullptr);

    // The icon button inside, for an accessible name or a tool tip.
    Wtk::WIconButton *iconButton() const;

Q_SIGNALS:
    // The arrow was clicked.
    void clicked();

private:
    Wtk::WIconButton *m_button;
};

} // namespace widgets
} // namespace lum
