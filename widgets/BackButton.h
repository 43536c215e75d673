// SPDX-License-Identifier: MIT
#pragma once

#include "TranslucentFrame.h"

namespace Wtk {
class WIconButton;
}

namespace lum {
namespace widgets {

// The 24 x 24 back arrow in the title row of a settings page.
class BackButton : public TranslucentFrame
{
    Q_OBJECT
public:
    // Constructs the back arrow with the given parent.
    explicit BackButton(QWidget *parent = nullptr);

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
