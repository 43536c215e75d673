// SPDX-License-Identifier: MIT
#include "ThemeItem.h"

#include "LoadPixmap.h"
#include "NormalLabel.h"
#include "ThemeItemPic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace lum {
namespace widgets {

ThemeItem::ThemeItem(QWidget *parent)
    : SettingsItem(parent)
    , m_mainLayout(new QVBoxLayout)
    , m_title(new NormalLabel)
    , m_selectedLabel(new QLabel)
    , m_selected(false)
    , m_itemPic(new ThemeItemPic)
{
    // A 10 pixel margin on all sides of the item.
    m_mainLayout->setContentsMargins(10, 10, 10, 10);
    m_title->setFixedHeight(20);
    // The tick always comes from the dark theme's icon resource, whatever theme is active; it
    // starts hidden because the item starts unselected.
    m_selectedLabel->setPixmap(loadPixmap(QStringLiteral(":/widgets/themes/dark/icons/select.svg")));
    m_selectedLabel->hide();

    auto *titleLayout = new QHBoxLayout;
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(0);
    // These 10 pixels plus the main layout's 10 pixel margin indent the title 20 pixels from the
    // item's left edge.
    titleLayout->addSpacing(10);
    titleLayout->addWidget(m_title, 0, Qt::AlignLeft);
    // Title left and tick right in one line, so the tick sits at the far right above the picture.
    titleLayout->addWidget(m_selectedLabel, 0, Qt::AlignRight);

    m_mainLayout->addLayout(titleLayout);
    m_mainLayout->addWidget(m_itemPic, 0, Qt::AlignHCenter);
    setLayout(m_mainLayout);
}

void ThemeItem::setTitle(const QString &title)
{
    m_title->setText(title);
}

void ThemeItem::setPic(const QString &path)
{
    m_itemPic->setPicPath(path);
}

QVariant ThemeItem::id() const
{
    return m_id;
}

void ThemeItem::setId(const QVariant &id)
{
    m_id = id;
}

bool ThemeItem::selected() const
{
    return m_selected;
}

void ThemeItem::setSelected(bool selected)
{
    // Only the tick and the flag change and nothing is emitted, so an owner can call this from its
    // selectedChanged handler without starting a loop.
    m_selectedLabel->setVisible(selected);
    m_selected = selected;
}

NormalLabel *ThemeItem::titleLabel() const
{
    return m_title;
}

QLabel *ThemeItem::selectedIcon() const
{
    return m_selectedLabel;
}

ThemeItemPic *ThemeItem::itemPic() const
{
    return m_itemPic;
}

void ThemeItem::mouseReleaseEvent(QMouseEvent *event)
{
    // m_selected is left as it is; a right or middle click emits nothing, but is still passed to
    // the base handler below.
    if (event->button() == Qt::LeftButton)
        Q_EMIT selectedChanged(true);
    SettingsItem::mouseReleaseEvent(event);
}

} // namespace widgets
} // namespace lum
