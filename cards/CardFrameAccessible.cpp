// SPDX-License-Identifier: MIT
#include "CardFrameAccessible.h"

#include "ControlCenterPluginSetWidget.h"

namespace {
QAccessibleInterface *cardFrameFactory(const QString &key, QObject *object)
{
    Q_UNUSED(key)
    if (auto *frame = qobject_cast<ControlCenterPluginSetWidget *>(object))
        return new CardFrameAccessible(frame);
    return nullptr;
}
} // namespace

CardFrameAccessible::CardFrameAccessible(ControlCenterPluginSetWidget *frame)
    : QAccessibleWidget(frame, QAccessible::Button)
{
}

void CardFrameAccessible::installFactory()
{
    // The cards module is never unloaded (CardHostProxy), so the factory
    // stays valid for the life of the process.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(cardFrameFactory);
}

ControlCenterPluginSetWidget *CardFrameAccessible::frame() const
{
    return static_cast<ControlCenterPluginSetWidget *>(widget());
}

QStringList CardFrameAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (frame()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void CardFrameAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction()) {
        if (frame()->isEnabled())
            frame()->openPage();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList CardFrameAccessible::keyBindingsForAction(const QString &actionName) const
{
    // No key names: screen readers speak them as they are, in English
    // ("Space", "Enter") whatever the language of the desktop.
    Q_UNUSED(actionName)
    return {};
}
