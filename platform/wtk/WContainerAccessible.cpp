// SPDX-License-Identifier: MIT
#include "WContainerAccessible.h"

#include <QByteArray>
#include <QFrame>
#include <QVector>

namespace Wtk {

namespace {
QVector<QByteArray> &containerClasses()
{
    static QVector<QByteArray> classes{QByteArrayLiteral("Wtk::WFrame")};
    return classes;
}

QAccessibleInterface *containerFactory(const QString &key, QObject *object)
{
    // Qt asks for each class of the object in turn, the most derived first:
    // "QFrame" comes only after every class of ours, so that a QLabel (a
    // QFrame as well) has been answered by Qt's own factory long before.
    if (key != QLatin1String("QFrame") || !WContainerAccessible::isContainer(object))
        return nullptr;
    return new WContainerAccessible(static_cast<QWidget *>(object));
}
} // namespace

WContainerAccessible::WContainerAccessible(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::Client)
{
}

void WContainerAccessible::registerContainerClass(const char *className)
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(containerFactory);
    }
    const QByteArray name(className);
    if (!containerClasses().contains(name))
        containerClasses().append(name);
}

bool WContainerAccessible::isContainer(const QObject *object)
{
    // Also while it has no parent yet: Qt keeps the interface it made
    // first, and a row is often made before it is put into a card.
    if (!qobject_cast<const QFrame *>(object))
        return false;
    for (const QByteArray &name : containerClasses()) {
        if (object->inherits(name.constData()))
            return true;
    }
    return false;
}

} // namespace Wtk
