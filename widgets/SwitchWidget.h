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
    explicit SwitchWidget(QWidget *parent = nullptr, QWidget *widget = nullptr);
    explicit SwitchWidget(const QString &title, QWidget *parent = nullptr);

    void setChecked(bool checked);
    bool checked() const;

    // The left widget's text when it is a label, else empty.
    QString title() const;
    void setTitle(const QString &title);

    QWidget *leftWidget() const;
    Wtk::WSwitchButton *switchButton() const;

Q_SIGNALS:
    void checkedChanged(bool checked) const;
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
