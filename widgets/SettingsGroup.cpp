// SPDX-License-Identifier: MIT
#include "SettingsGroup.h"

#include "SettingsHeaderItem.h"
#include "SettingsItem.h"
#include "WBackgroundGroup.h"

#include <QVBoxLayout>

#include <memory>

namespace lum {
namespace widgets {

namespace {
// An index outside the column appends at the end.
int boundedIndex(int index, int count)
{
    // Negative or past-the-end indexes become count, which appends; count itself is allowed, e.g.
    // with count 3, index 5 gives 3 and index 2 stays 2.
    return (index < 0 || index > count) ? count : index;
}
}

SettingsGroup::SettingsGroup(QFrame *parent, BackgroundStyle style)
    : TranslucentFrame(parent)
    , m_backgroundStyle(style)
    , m_layout(new QVBoxLayout)
    , m_headerItem(nullptr)
    , m_backgroundGroup(nullptr)
{
    // No margins around the column and 10 pixels between rows, until GroupBackground lowers the
    // background group's spacing to 1 below.
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);

    if (style == GroupBackground) {
        // The background group is built around m_layout, and the group, not m_layout, goes into
        // the frame's layout; setSpacing() keeps its item spacing in step.
        m_backgroundGroup = new Wtk::WBackgroundGroup(m_layout, nullptr);
        m_backgroundGroup->setBackgroundRole(QPalette::Window);
        m_backgroundGroup->setItemSpacing(1);
        auto *outer = new QVBoxLayout;
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(m_backgroundGroup, 0, Qt::Alignment());
        m_backgroundGroup->setUseWidgetBackground(false);
        setLayout(outer);
    } else {
        // ItemBackground puts m_layout in the frame directly, and m_backgroundGroup stays null.
        setLayout(m_layout);
    }
}

SettingsGroup::SettingsGroup(const QString &title, QFrame *parent)
    : SettingsGroup(parent, ItemBackground)
{
    // setHeaderVisible() creates and inserts the header before its title is set; with an empty
    // title m_headerItem stays null and the check below skips it.
    setHeaderVisible(!title.isEmpty());
    setAccessibleName(title);
    if (m_headerItem)
        m_headerItem->setTitle(title);
}

SettingsGroup::~SettingsGroup()
{
    if (m_headerItem)
        m_headerItem->deleteLater();
}

SettingsHeaderItem *SettingsGroup::headerItem() const
{
    return m_headerItem;
}

void SettingsGroup::setHeaderVisible(bool visible)
{
    if (!visible) {
        if (m_headerItem) {
            // Deletion is queued, but m_headerItem is nulled at once, so headerItem() and clear()
            // stop treating entry 0 as the header.
            m_headerItem->deleteLater();
            m_headerItem = nullptr;
        }
        return;
    }
    if (!m_headerItem)
        m_headerItem = new SettingsHeaderItem(nullptr);
    // insertItem() also gives the header a background of its own when the group's style is
    // ItemBackground, as with the title constructor.
    insertItem(0, m_headerItem);
}

SettingsItem *SettingsGroup::getItem(int index)
{
    // The range check keeps itemAt() from returning null; a spacer entry or a plain widget from
    // insertWidget() still gives null through qobject_cast.
    if (index < 0 || index >= itemCount())
        return nullptr;
    return qobject_cast<SettingsItem *>(m_layout->itemAt(index)->widget());
}

void SettingsGroup::insertItem(int index, SettingsItem *item)
{
    if (!item)
        return;
    // The background is added at every insertion; addBackground() replaces an earlier one, so
    // inserting an item again gives it a fresh background.
    if (m_backgroundStyle == ItemBackground)
        item->addBackground();
    m_layout->insertWidget(boundedIndex(index, m_layout->count()), item, 0, Qt::Alignment());
}

void SettingsGroup::appendItem(SettingsItem *item)
{
    insertItem(m_layout->count(), item);
}

void SettingsGroup::appendItem(SettingsItem *item, BackgroundStyle style)
{
    if (!item)
        return;
    // Unlike insertItem(), the caller can refuse a background of the row's own; in a
    // GroupBackground group no row gets one either way.
    if (style == ItemBackground && m_backgroundStyle == ItemBackground)
        item->addBackground();
    m_layout->insertWidget(m_layout->count(), item, 0, Qt::Alignment());
}

void SettingsGroup::insertWidget(QWidget *widget)
{
    if (!widget)
        return;
    m_layout->insertWidget(m_layout->count(), widget, 0, Qt::Alignment());
}

void SettingsGroup::removeItem(SettingsItem *item)
{
    if (!item)
        return;
    // removeWidget() changes neither the parent nor the visibility, so the row stays a child of
    // the group and is not hidden.
    m_layout->removeWidget(item);
}

void SettingsGroup::moveItem(SettingsItem *item, int index)
{
    // An item not in the column has index -1, so index -1 returns early for it, while other
    // indexes insert it.
    if (!item || m_layout->indexOf(item) == index)
        return;
    m_layout->removeWidget(item);
    // The index is bounded after removal, against one entry fewer; e.g. among 4 entries, moving to
    // index 9 puts the item last, at index 3.
    m_layout->insertWidget(boundedIndex(index, m_layout->count()), item, 0, Qt::Alignment());
}

void SettingsGroup::setSpacing(int spacing)
{
    m_layout->setSpacing(spacing);
    // In GroupBackground groups the shared block's gaps follow the column's spacing.
    if (m_backgroundGroup)
        m_backgroundGroup->setItemSpacing(spacing);
}

int SettingsGroup::itemCount() const
{
    return m_layout->count();
}

void SettingsGroup::clear()
{
    // Index 0 is kept while a header exists, since setHeaderVisible() puts it there.
    const int first = m_headerItem ? 1 : 0;
    while (m_layout->count() > first) {
        // The unique_ptr frees the layout entry that takeAt() hands over; the widget is unparented
        // at once, so it leaves the group before its queued deletion.
        std::unique_ptr<QLayoutItem> entry(m_layout->takeAt(first));
        if (QWidget *widget = entry->widget()) {
            widget->setParent(nullptr);
            widget->deleteLater();
        }
    }
}

SettingsGroup::BackgroundStyle SettingsGroup::backgroundStyle() const
{
    return m_backgroundStyle;
}

QVBoxLayout *SettingsGroup::getLayout() const
{
    return m_layout;
}

} // namespace widgets
} // namespace lum
