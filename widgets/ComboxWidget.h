// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

class QComboBox;

namespace lum {
namespace widgets {

// A row with a title (or any widget) at the left and a drop-down list at the
// right. Choices made by the user are announced by index, text and the
// entry's Qt::UserRole data; entries and the current text set from code are
// not announced.
class ComboxWidget : public SettingsItem
{
    Q_OBJECT
public:
    // Constructs a row with an empty title and an empty drop-down list; the
    // parent owns it.
    explicit ComboxWidget(QFrame *parent = nullptr);
    // Constructs a row with the given title (110 pixels wide, word-wrapped).
    explicit ComboxWidget(const QString &title, QFrame *parent = nullptr);
    // A null widget gives an empty label.
    ComboxWidget(QWidget *widget, QFrame *parent);

    // Appends the given texts to the list without announcing anything.
    void setComboxOption(const QStringList &options);
    // Shows the entry with the given text (any text when the list is
    // editable) without announcing it.
    void setCurrentText(const QString &text);
    // Sets the title text (when the left widget is a label) and the row's
    // accessible name.
    void setTitle(const QString &title);
    // The drop-down list; the row owns it.
    QComboBox *comboBox();
    // The title label or the widget given instead; the row owns it.
    QWidget *leftWidget() const;

Q_SIGNALS:
    // Emitted with the new current index when the user picks an entry.
    void onIndexChanged(int index);
    // Emitted with the new current text when the user picks an entry.
    void onSelectChanged(const QString &selected);
    // Emitted with the picked entry's Qt::UserRole data when the user picks one.
    void dataChanged(const QVariant &data);
    // Emitted when a click is released on the row outside the drop-down list.
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_leftWidget;
    QComboBox *m_switchComboBox;
};

} // namespace widgets
} // namespace lum
