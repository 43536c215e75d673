// SPDX-License-Identifier: MIT
#include "WSliderIconAccessible.h"

#include "WSliderIconButton.h"

namespace Wtk {

namespace {
QAccessibleInterface *sliderIconFactory(const QString &key, QObject *object)
{
    Q_UNUSED(key)
    if (auto *button = qobject_cast<WSliderIconButton *>(object))
        return new WSliderIconAccessible(button);
    return nullptr;
}
} // namespace

WSliderIconAccessible::WSliderIconAccessible(WSliderIconButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

void WSliderIconAccessible::installFactory()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(sliderIconFactory);
}

WSliderIconButton *WSliderIconAccessible::button() const
{
    return static_cast<WSliderIconButton *>(widget());
}

QAccessible::Role WSliderIconAccessible::role() const
{
    return button()->isFocusable() ? QAccessible::Button : QAccessible::Graphic;
}

QAccessible::State WSliderIconAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (button()->isDown())
        state.pressed = true;
    return state;
}

QStringList WSliderIconAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (button()->isFocusable() && button()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void WSliderIconAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction()) {
        if (button()->isFocusable() && button()->isEnabled())
            button()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList WSliderIconAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction() && button()->isFocusable())
        return {QStringLiteral("Space"), QStringLiteral("Return")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

} // namespace Wtk
