// SPDX-License-Identifier: MIT
#pragma once

#include "SettingsItem.h"

namespace Wtk {
class WSwitchButton;
}

namespace lum {
namespace widgets {

// An on/off row: a widget (normally a title label) at the left and the
// toolkit switch button at the right.
//
// checkedChanged() follows every change the user makes: a click on the
// button, Space on it, or Return/Enter while it has focus. setChecked() never
// emits it. A release elsewhere on the row emits clicked().
//
// When the left widget is a label, the switch button takes its text as its
// accessible name (setTitle() renames both).
class SwitchWidget : public SettingsItem
{
    Q_OBJECT
public:
    // Constructs a row with widget at the left (an empty label when null) and
    // the switch off; the row takes ownership of widget, the parent owns the row.
    explicit SwitchWidget(QWidget *parent = nullptr, QWidget *widget = nullptr);
    // Constructs a row with a title label and the switch off.
    explicit SwitchWidget(const QString &title, QWidget *parent = nullptr);

    // Turns the switch on or off without emitting checkedChanged().
    void setChecked(bool checked);
    // Whether the switch is on.
    bool checked() const;

    // The left widget's text when it is a label, else empty.
    QString title() const;
    // Sets the word-wrapped title (when the left widget is a label) and, as
    // their accessible name, the row's and the switch button's.
    void setTitle(const QString &title);

    // The title label or the widget given instead; the row owns it.
    QWidget *leftWidget() const;
    // The switch button; the row owns it.
    Wtk::WSwitchButton *switchButton() const;

Q_SIGNALS:
    // Emitted with the new state when the user turns the switch.
    void checkedChanged(bool checked) const;
    // Emitted when a click is released on the row outside the switch button.
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *m_leftWidget;
    Wtk::WSwitchButton *m_switchButton;
};

} // namespace widgets
} // namespace lum
