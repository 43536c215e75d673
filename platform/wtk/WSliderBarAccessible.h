// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

namespace Wtk {

class WSliderBar;

// What assistive tools see of a WSliderBar: a slider with its value, the
// range the slider tells them (WSliderBar::setAccessibleRange) and its
// single step, whose value they may set within the slider's own range.
class WSliderBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit WSliderBarAccessible(WSliderBar *slider);

    // Makes Qt's accessibility use this class for every WSliderBar; the
    // first call installs the factory, later ones do nothing. GUI thread.
    static void installFactory();

    void *interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    WSliderBar *slider() const;
};

} // namespace Wtk
