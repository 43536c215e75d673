// SPDX-License-Identifier: MIT
#include "SettingsHeaderItem.h"

#include "TitleLabel.h"

#include <QHBoxLayout>

namespace lum {
namespace widgets {

SettingsHeaderItem::SettingsHeaderItem(QWidget *parent)
    : SettingsItem(parent)
    , m_layout(new QHBoxLayout)
    , m_titleLabel(new TitleLabel)
{
    m_titleLabel->setObjectName(QStringLiteral("SettingsHeaderItemTitle"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // A 20-pixel indent before the title; the stretch after it pushes any right widget to the
    // line's end.
    m_layout->addSpacing(20);
    m_layout->addWidget(m_titleLabel);
    m_layout->addStretch();
    // The line is 24 pixels tall whatever the title's font.
    setFixedHeight(24);
    setLayout(m_layout);
}

TitleLabel *SettingsHeaderItem::textLabel() const
{
    return m_titleLabel;
}

void SettingsHeaderItem::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

void SettingsHeaderItem::setRightWidget(QWidget *widget)
{
    if (!widget)
        return;
    // Each call appends after the stretch, and widgets added earlier stay in the line; a null
    // widget is ignored.
    m_layout->addWidget(widget, 0, Qt::AlignRight);
}

} // namespace widgets
} // namespace lum
