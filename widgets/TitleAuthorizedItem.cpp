// SPDX-License-Identifier: MIT
#include "TitleAuthorizedItem.h"

#include "ResizeEventFilter.h"
#include "TipsLabel.h"
#include "WApplicationHelper.h"
#include "WPalette.h"
#include "WTipLabel.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace lum {
namespace widgets {

TitleAuthorizedItem::TitleAuthorizedItem(QFrame *parent)
    : SettingsItem(parent)
    , m_title(new TipsLabel)
    , m_value(new Wtk::WTipLabel)
    , m_pushButton(new QPushButton)
{
    // Right alignment with word wrap keeps the value at the row's right end, next to the button,
    // even when it breaks into several lines.
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_value->setWordWrap(true);
    // NoFocus keeps Tab from reaching the button; clicks still work.
    m_pushButton->setFocusPolicy(Qt::NoFocus);

    auto *layout = new QHBoxLayout;
    // Left margin 20 against 10 at the right, top 9 against 10 at the bottom, the same margins
    // TitleValueItem uses, so both kinds of row line up when stacked.
    layout->setContentsMargins(20, 9, 10, 10);
    layout->addWidget(m_title);
    layout->addWidget(m_value);
    layout->addWidget(m_pushButton);
    setLayout(layout);

    m_value->installEventFilter(new ResizeEventFilter(this));
    // The button's clicked(bool) goes straight to the row's clicked(); the checked argument is
    // dropped.
    connect(m_pushButton, &QPushButton::clicked, this, &TitleAuthorizedItem::clicked);
}

void TitleAuthorizedItem::setTitle(const QString &title)
{
    m_title->setText(title);
}

void TitleAuthorizedItem::setValue(const QString &value)
{
    m_value->setText(value);
}

void TitleAuthorizedItem::setWordWrap(bool wrap)
{
    m_value->setWordWrap(wrap);
}

void TitleAuthorizedItem::setButtonText(const QString &text)
{
    m_pushButton->setText(text);
}

// The value's palette is read through the toolkit helper, its TextTips brush replaced in every
// colour group and written back; setValueForegroundRole(Qt::red) thus paints the value red whether
// the window is active, inactive or disabled.
void TitleAuthorizedItem::setValueForegroundRole(const QColor &color)
{
    Wtk::WApplicationHelper *helper = Wtk::WApplicationHelper::instance();
    Wtk::WPalette palette = helper->palette(m_value);
    palette.setBrush(QPalette::All, Wtk::WPalette::TextTips, QBrush(color));
    helper->setPalette(m_value, palette);
}

TipsLabel *TitleAuthorizedItem::titleLabel() const
{
    return m_title;
}

Wtk::WTipLabel *TitleAuthorizedItem::valueLabel() const
{
    return m_value;
}

QPushButton *TitleAuthorizedItem::button() const
{
    return m_pushButton;
}

} // namespace widgets
} // namespace lum
