// SPDX-License-Identifier: MIT
#include "TipsItem.h"

#include "NormalLabel.h"

#include <QVBoxLayout>

namespace lum {
namespace widgets {

TipsItem::TipsItem(QWidget *parent)
    : SettingsItem(parent)
    , m_label(new NormalLabel)
{
    // Centred and wrapping, so a long hint breaks into several lines inside the row instead of
    // widening it.
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    auto *layout = new QVBoxLayout;
    // 15 pixel side margins keep wrapped text off the row's edges; top and bottom get none.
    layout->setContentsMargins(15, 0, 15, 0);
    layout->addWidget(m_label);
    setLayout(layout);
}

void TipsItem::setText(const QString &text)
{
    m_label->setText(text);
}

NormalLabel *TipsItem::label() const
{
    return m_label;
}

} // namespace widgets
} // namespace lum
