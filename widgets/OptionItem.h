// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

#include <QPointer>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace lum {
namespace widgets {

class TranslucentFrame;

// A row to choose: a title line with a tick that shows while the item is
// selected, optionally followed by a content widget. A left click emits
// selectedChanged(); the owner decides and calls setSelected(). The tick is
// drawn in the palette's highlight, in a shade that stands out from the kit's
// panels, in any theme and with or without the kit's style sheets.
class OptionItem : public SettingsItem
{
    Q_OBJECT
public:
    // Constructs an unselected item with an empty title; the parent owns it.
    explicit OptionItem(QWidget *parent = nullptr);
    // Constructs an item with the given title, its tick shown when selected.
    OptionItem(QString title, bool selected, QWidget *parent = nullptr);

    // The title text.
    QString title() const;
    // Sets the title text (shown when the title widget is the item's own
    // label) and the item's accessible name.
    void setTitle(const QString &title);
    // Sets the title line's height in pixels (36 by default).
    void setTitleFixedHeight(int height);
    // Replaces the title widget; the previous one is deleted later.
    void setTitleWidget(QWidget *widget);
    // The title widget; null once it is deleted. The item owns it.
    QWidget *titleWidget() const;
    // Replaces the content below the title; the previous one is deleted later.
    void setContentWidget(QWidget *widget);
    // The content below the title; null when none is set. The item owns it.
    QWidget *contentWidget() const;
    // The margins around the title line and the content.
    void setContentsMargins(int left, int top, int right, int bottom);

    // Whether the tick shows.
    bool selected() const;
    // Shows or hides the tick; emits nothing.
    void setSelected(bool selected);

Q_SIGNALS:
    // Emitted on a left click on the item, whether or not it is selected.
    void selectedChanged();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void drawTick();

    QString m_title;
    bool m_selected;
    QVBoxLayout *m_mainLayout;
    QHBoxLayout *m_titleLayout;
    TranslucentFrame *m_titleFrame;
    QPointer<QWidget> m_titleWidget;
    QPointer<QWidget> m_contentWidget;
    QLabel *m_selectedIcon;
};

} // namespace widgets
} // namespace lum
