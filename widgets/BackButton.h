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
    explicit BackButton(QWidget *parent = nullptr);

    Wtk::WIconButton *iconButton() const;

Q_SIGNALS:
    void clicked();

private:
    Wtk::WIconButton *m_button;
};

} // namespace widgets
} // namespace lum
