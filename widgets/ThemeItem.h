// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

#include <QVariant>

class QLabel;
class QVBoxLayout;

namespace lum {
namespace widgets {

class NormalLabel;
class ThemeItemPic;

// A theme to choose: a title, a tick while selected and a preview picture.
// A left click emits selectedChanged(true); the owner decides and calls
// setSelected().
class ThemeItem : public SettingsItem
{
    Q_OBJECT
public:
    // Constructs an unselected item with an empty title and no picture; the
    // parent owns it.
    explicit ThemeItem(QWidget *parent = nullptr);

    // Sets the title text.
    void setTitle(const QString &title);
    // Shows the preview picture at path.
    void setPic(const QString &path);
    // The value the owner keeps with the item; invalid unless set.
    QVariant id() const;
    // Sets the value the owner keeps with the item.
    void setId(const QVariant &id);
    // Whether the tick shows (false by default).
    bool selected() const;
    // Shows or hides the tick; emits nothing.
    void setSelected(bool selected);

    // The title label; the item owns it.
    NormalLabel *titleLabel() const;
    // The tick shown while selected; the item owns it.
    QLabel *selectedIcon() const;
    // The preview picture; the item owns it.
    ThemeItemPic *itemPic() const;

Q_SIGNALS:
    // Emitted with true on a left click on the item, whether or not it is
    // selected.
    void selectedChanged(bool selected);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QVBoxLayout *m_mainLayout;
    NormalLabel *m_title;
    QLabel *m_selectedLabel;
    bool m_selected;
    ThemeItemPic *m_itemPic;
    QVariant m_id;
};

} // namespace widgets
} // namespace lum
