// SPDX-License-Identifier: MIT
#include "TitleValueItem.h"

#include "ResizeEventFilter.h"
#include "TipsLabel.h"
#include "WTipLabel.h"

#include <QHBoxLayout>

namespace lum {
namespace widgets {

TitleValueItem::TitleValueItem(QFrame *parent)
    : SettingsItem(parent)
    , m_title(new TipsLabel)
    , m_value(new Wtk::WTipLabel)
{
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Word wrap lets a long value break into lines within its share of the row instead of crowding
    // out the title.
    m_value->setWordWrap(true);

    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(20, 9, 10, 10);
    layout->addWidget(m_title);
    layout->addWidget(m_value);
    setLayout(layout);

    m_value->installEventFilter(new ResizeEventFilter(this));
}

void TitleValueItem::setTitle(const QString &title)
{
    m_title->setText(title);
}

void TitleValueItem::setValue(const QString &value)
{
    m_value->setText(value);
}

// With wrapping off the value stays on one line, so a long value widens the label instead of
// making the row taller.
void TitleValueItem::setWordWrap(bool wrap)
{
    m_value->setWordWrap(wrap);
}

TipsLabel *TitleValueItem::titleLabel() const
{
    return m_title;
}

Wtk::WTipLabel *TitleValueItem::valueLabel() const
{
    return m_value;
}

} // namespace widgets
} // namespace lum
