// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

namespace Wtk {

class WSliderIconButton;

// What assistive tools see of a slider's icon button: while the icon is
// focusable (it does something) a button with a press action, or a check
// box with its checked state and a toggle action when the button is
// checkable (a mute toggle); else a picture with no action. No key bindings
// are reported.
class WSliderIconAccessible : public QAccessibleWidget
{
public:
    explicit WSliderIconAccessible(WSliderIconButton *button);

    // Makes Qt's accessibility use this class for every WSliderIconButton;
    // the first call installs the factory, later ones do nothing. GUI thread.
    static void installFactory();

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    WSliderIconButton *button() const;
};

} // namespace Wtk
