// SPDX-License-Identifier: MIT
#include "NextButton.h"

#include "KitIcons.h"
#include "WIconButton.h"

#include <QVBoxLayout>

namespace lum {
namespace widgets {

// The icon button fills the frame through a zero-margin layout. Its clicks are forwarded as this
// frame's clicked() signal.
NextButton::NextButton(QWidget *parent)
    : TranslucentFrame(parent)
    , m_button(new Wtk::WIconButton(this))
{
    m_button->setObjectName(QStringLiteral("NextButtonIcon"));
    m_button->setIcon(KitIcons::next());
    // Made without a parent; setLayout() installs it on the frame.
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    setLayout(layout);
    connect(m_button, &Wtk::WIconButton::clicked, this, &NextButton::clicked);
}

Wtk::WIconButton *NextButton::iconButton() const
{
    return m_button;
}

} // namespace widgets
} // namespace lum
