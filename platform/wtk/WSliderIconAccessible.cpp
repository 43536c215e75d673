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
    if (!button()->isFocusable())
        return QAccessible::Graphic;
    // A toggle (mute) is told as a check box with its state: Qt has no
    // toggle-button role, and a push button's pressed state would not say
    // whether the setting is on.
    return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
}

QAccessible::State WSliderIconAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (button()->isCheckable()) {
        state.checkable = true;
        state.checked = button()->isChecked();
    } else if (button()->isDown()) {
        state.pressed = true;
    }
    return state;
}

QString WSliderIconAccessible::text(QAccessible::Text t) const
{
    // A toggle's tool tip says what a click does ("取消静音" while muted);
    // its name and checked state already say that, so the tool tip is not
    // its description as well.
    if (t == QAccessible::Description && button()->isCheckable())
        return button()->accessibleDescription();
    return QAccessibleWidget::text(t);
}

QStringList WSliderIconAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (button()->isFocusable() && button()->isEnabled())
        names.prepend(button()->isCheckable() ? toggleAction() : pressAction());
    return names;
}

void WSliderIconAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() || actionName == toggleAction()) {
        if (button()->isFocusable() && button()->isEnabled())
            button()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList WSliderIconAccessible::keyBindingsForAction(const QString &actionName) const
{
    // No key names: screen readers speak them as they are, in English
    // ("Space", "Enter") whatever the language of the desktop.
    Q_UNUSED(actionName)
    return {};
}

} // namespace Wtk
