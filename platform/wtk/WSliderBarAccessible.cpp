// SPDX-License-Identifier: MIT
#include "WSliderBarAccessible.h"

#include "WSliderBar.h"

namespace Wtk {

namespace {
// Answers only for the key "Wtk::WSliderBar" and an object that really is a WSliderBar; a null
// result leaves the object to the other installed factories.
QAccessibleInterface *sliderBarFactory(const QString &key, QObject *object)
{
    if (key != QLatin1String("Wtk::WSliderBar"))
        return nullptr;
    if (auto *slider = qobject_cast<WSliderBar *>(object))
        return new WSliderBarAccessible(slider);
    return nullptr;
}
} // namespace

WSliderBarAccessible::WSliderBarAccessible(WSliderBar *slider)
    : QAccessibleWidget(slider, QAccessible::Slider)
{
}

void WSliderBarAccessible::installFactory()
{
    // The function-local flag keeps the factory from being installed again for every slider
    // constructed after the first.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(sliderBarFactory);
}

WSliderBar *WSliderBarAccessible::slider() const
{
    return static_cast<WSliderBar *>(widget());
}

void *WSliderBarAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Hands out the value interface this class implements itself; every other interface type goes
    // to QAccessibleWidget.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant WSliderBarAccessible::currentValue() const
{
    return slider()->value();
}

void WSliderBarAccessible::setCurrentValue(const QVariant &value)
{
    // Bound to the slider's own range, not the told one: a slider from 10 to 100 that tells 0 to
    // 100 and is set to 5 takes 10. A QVariant that is not a number converts to 0 before the
    // bound.
    slider()->setValue(qBound(slider()->minimum(), value.toInt(), slider()->maximum()));
}

QVariant WSliderBarAccessible::maximumValue() const
{
    return slider()->accessibleMaximum();
}

QVariant WSliderBarAccessible::minimumValue() const
{
    return slider()->accessibleMinimum();
}

QVariant WSliderBarAccessible::minimumStepSize() const
{
    return slider()->singleStep();
}

} // namespace Wtk
