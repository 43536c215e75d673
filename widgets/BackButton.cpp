// SPDX-License-Identifier: MIT
#include "BackButton.h"

#include "KitIcons.h"
#include "WIconButton.h"

namespace lum {
namespace widgets {

BackButton::BackButton(QWidget *parent)
    : TranslucentFrame(parent)
    , m_button(new Wtk::WIconButton(this))
{
    // The frame and the button inside are both 24 x 24, and the button sits at the frame's origin
    // without a layout, so it covers the frame exactly.
    setFixedSize(24, 24);
    // The object name lets a style sheet address this icon button alone.
    m_button->setObjectName(QStringLiteral("BackButtonIcon"));
    m_button->setFixedSize(24, 24);
    m_button->setIcon(KitIcons::back());
    // A click on the inner button is passed on as the frame's own clicked() signal.
    connect(m_button, &Wtk::WIconButton::clicked, this, &BackButton::clicked);
}

Wtk::WIconButton *BackButton::iconButton() const
{
    return m_button;
}

} // namespace widgets
} // namespace lum
