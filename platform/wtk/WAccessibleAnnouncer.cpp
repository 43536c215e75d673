// SPDX-License-Identifier: MIT
#include "WAccessibleAnnouncer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace Wtk {

namespace {
// Only the announcer class gets an interface: a plain QAccessibleWidget with the Notification
// role. Every other key returns null.
QAccessibleInterface *announcerFactory(const QString &key, QObject *object)
{
    if (key != QLatin1String("Wtk::WAccessibleAnnouncer"))
        return nullptr;
    if (auto *announcer = qobject_cast<WAccessibleAnnouncer *>(object))
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    return nullptr;
}
} // namespace

WAccessibleAnnouncer::WAccessibleAnnouncer(QWidget *parent)
    : QWidget(parent)
{
    // The factory is installed by the first announcer that is built. The static flag keeps later
    // constructors from installing it again.
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(announcerFactory);
    }
    setObjectName(QStringLiteral("WAccessibleAnnouncer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // With zero size and hidden, the widget takes no room and shows nothing; only its accessible
    // object is used.
    setFixedSize(0, 0);
    hide();
}

void WAccessibleAnnouncer::announce(const QString &text)
{
    if (text.isEmpty())
        return;
    // The accessible name carries the text, so the object-show event has tools read it.
    // lastAnnouncement() reads the same name back.
    setAccessibleName(text);
    presentAgain(this);
}

QString WAccessibleAnnouncer::lastAnnouncement() const
{
    return accessibleName();
}

void WAccessibleAnnouncer::presentAgain(QWidget *widget)
{
    // With no assistive tool active, no event is built.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent shown(widget, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace Wtk
