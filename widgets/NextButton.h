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
    explicit NextButton(QWidget *parent = nullptr);

    Wtk::WIconButton *iconButton() const;

Q_SIGNALS:
    void clicked();

private:
    Wtk::WIconButton *m_button;
};

} // namespace widgets
} // namespace lum
