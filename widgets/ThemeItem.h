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
    explicit ThemeItem(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setPic(const QString &path);
    QVariant id() const;
    void setId(const QVariant &id);
    bool selected() const;
    void setSelected(bool selected);

    NormalLabel *titleLabel() const;
    QLabel *selectedIcon() const;
    ThemeItemPic *itemPic() const;

Q_SIGNALS:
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
