// SPDX-License-Identifier: MIT
#pragma once

#include "TranslucentFrame.h"

class QVBoxLayout;

namespace Wtk {
class WBackgroundGroup;
}

namespace lum {
namespace widgets {

class SettingsHeaderItem;
class SettingsItem;

// A column of settings rows with an optional header line at the top. With
// ItemBackground every row gets its own rounded background; with
// GroupBackground the rows share one background block, separated by thin
// gaps. Inserted rows become children of the group.
class SettingsGroup : public TranslucentFrame
{
    Q_OBJECT
public:
    // Whether each row gets its own background (ItemBackground) or the rows
    // share one block (GroupBackground).
    enum BackgroundStyle : int {
        ItemBackground = 0,
        GroupBackground = 1,
    };
    Q_ENUM(BackgroundStyle)

    // Constructs an empty group of the given background style, rows 10 pixels
    // apart (1 pixel with GroupBackground); the parent owns it.
    explicit SettingsGroup(QFrame *parent = nullptr, BackgroundStyle style = ItemBackground);
    // A group of style ItemBackground with a header showing title; an empty
    // title gives no header.
    explicit SettingsGroup(const QString &title, QFrame *parent = nullptr);
    ~SettingsGroup() override;

    // The header line; null when the group has none.
    SettingsHeaderItem *headerItem() const;
    // false deletes the header later; true puts a header (a new empty one
    // when there is none) at the top.
    void setHeaderVisible(bool visible);

    // The row at index (the header counts as index 0 when there is one);
    // null when index is out of range or the widget there is no row.
    SettingsItem *getItem(int index);
    // Inserts item at index (at the end when index is out of range), with a
    // background of its own when the group's style is ItemBackground. A null
    // item is ignored.
    void insertItem(int index, SettingsItem *item);
    // Appends item like insertItem() does.
    void appendItem(SettingsItem *item);
    // The row gets a background of its own only when style and the group's
    // style are both ItemBackground.
    void appendItem(SettingsItem *item, BackgroundStyle style);
    // Appends a plain widget, without background.
    void insertWidget(QWidget *widget);
    // Takes item out of the column; it stays a child of the group.
    void removeItem(SettingsItem *item);
    // Moves item to index (to the end when index is out of range).
    void moveItem(SettingsItem *item, int index);
    // Sets the gap between rows in pixels.
    void setSpacing(int spacing);

    // Entries in the column, the header included.
    int itemCount() const;
    // Deletes every entry but the header (later, through the event loop).
    void clear();

    // The background style given at construction.
    BackgroundStyle backgroundStyle() const;
    // The column's layout; the group owns it.
    QVBoxLayout *getLayout() const;

private:
    BackgroundStyle m_backgroundStyle;
    QVBoxLayout *m_layout;
    SettingsHeaderItem *m_headerItem;
    Wtk::WBackgroundGroup *m_backgroundGroup;
};

} // namespace widgets
} // namespace lum
