// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class ControlCenterPluginSetWidget;

// What assistive tools see of a card frame: a button named after the page it
// opens (the frame's accessible name, e.g. "打开控制中心的声音设置") whose
// press action opens that page, as Space/Return/Enter on the frame does.
// The card inside stays reachable as the button's child.
class CardFrameAccessible : public QAccessibleWidget
{
public:
    explicit CardFrameAccessible(ControlCenterPluginSetWidget *frame);

    // Makes Qt's accessibility use this class for every card frame; the
    // first call installs the factory, later ones do nothing. GUI thread.
    static void installFactory();

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    ControlCenterPluginSetWidget *frame() const;
};
