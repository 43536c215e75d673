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
    enum BackgroundStyle : int {
        ItemBackground = 0,
        GroupBackground = 1,
    };
    Q_ENUM(BackgroundStyle)

    explicit SettingsGroup(QFrame *parent = nullptr, BackgroundStyle style = ItemBackground);
    // A group of style ItemBackground with a header showing title; an empty
    // title gives no header.
    explicit SettingsGroup(const QString &title, QFrame *parent = nullptr);
    ~SettingsGroup() override;

    SettingsHeaderItem *headerItem() const;
    // false deletes the header later; true puts a header (a new empty one
    // when there is none) at the top.
    void setHeaderVisible(bool visible);

    // The row at index (the header counts as index 0 when there is one);
    // null when index is out of range or the widget there is no row.
    SettingsItem *getItem(int index);
    void insertItem(int index, SettingsItem *item);
    void appendItem(SettingsItem *item);
    // The row gets a background of its own only when style and the group's
    // style are both ItemBackground.
    void appendItem(SettingsItem *item, BackgroundStyle style);
    // Appends a plain widget, without background.
    void insertWidget(QWidget *widget);
    // Takes item out of the column; it stays a child of the group.
    void removeItem(SettingsItem *item);
    void moveItem(SettingsItem *item, int index);
    void setSpacing(int spacing);

    // Entries in the column, the header included.
    int itemCount() const;
    // Deletes every entry but the header (later, through the event loop).
    void clear();

    BackgroundStyle backgroundStyle() const;
    QVBoxLayout *getLayout() const;

private:
    BackgroundStyle m_backgroundStyle;
    QVBoxLayout *m_layout;
    SettingsHeaderItem *m_headerItem;
    Wtk::WBackgroundGroup *m_backgroundGroup;
};

} // namespace widgets
} // namespace lum
