// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

namespace Wtk {

class WSliderIconButton;

// What assistive tools see of a slider's icon button: a button with a press
// action while the icon is focusable (it does something), else a picture
// with no action.
class WSliderIconAccessible : public QAccessibleWidget
{
public:
    explicit WSliderIconAccessible(WSliderIconButton *button);

    // Makes Qt's accessibility use this class for every WSliderIconButton;
    // the first call installs the factory, later ones do nothing. GUI thread.
    static void installFactory();

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    WSliderIconButton *button() const;
};

} // namespace Wtk
