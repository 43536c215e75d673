// SPDX-License-Identifier: MIT
#include "BusCalls.h"

#include "LogExcerpt.h"
#include "ServiceDeadline.h"
#include "SystemLog.h"
#include "SystemStatus.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusPendingCall>
#include <QDBusVariant>

namespace {

const QString busService = QStringLiteral("org.freedesktop.DBus");
const QString busPath = QStringLiteral("/org/freedesktop/DBus");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// What was asked of the service, for the log: a property by its name,
// anything else as interface.method on the object.
QString requestOf(const QDBusMessage &call)
{
    // Only a Get or Set that carries at least the interface and property name is shown by
    // property: a Get of org.bluez.Adapter1 and Powered on /org/bluez/hci0 logs as "reading
    // org.bluez.Adapter1.Powered on /org/bluez/hci0".
    const QList<QVariant> arguments = call.arguments();
    if (call.interface() == propertiesInterface && arguments.size() >= 2
        && (call.member() == QLatin1String("Get") || call.member() == QLatin1String("Set"))) {
        return (call.member() == QLatin1String("Get") ? QStringLiteral("reading ") : QStringLiteral("setting "))
            + arguments.at(0).toString() + QLatin1Char('.') + arguments.at(1).toString() + QStringLiteral(" on ")
            + call.path();
    }
    // Any other call, or a Properties call with fewer arguments, reads e.g.
    // "org.freedesktop.DBus.ObjectManager.GetManagedObjects on /".
    return call.interface() + QLatin1Char('.') + call.member() + QStringLiteral(" on ") + call.path();
}

// Shared by both property() overloads, which differ only in how long they wait.
QDBusMessage getMessage(const QString &service, const QString &path, const QString &interface, const QString &name)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, propertiesInterface, QStringLiteral("Get"));
    message << interface << name;
    return message;
}

// The value of a Properties.Get reply: one variant, nothing else.
int valueOf(const QDBusMessage &reply, QVariant &value)
{
    // A failed call keeps its statusOf() status (Unavailable for a missing service, Failed for a
    // refusal) and leaves value untouched.
    const int status = BusCalls::statusOf(reply);
    if (status != ReplyCode::Ok)
        return status;
    // Checked before constFirst(): the signature "v" means exactly one argument, a variant.
    if (reply.signature() != QLatin1String("v")) {
        qCWarning(lcSystemAbility).noquote() << "A property was read as " + logExcerpt(reply.signature())
                + " instead of a variant";
        return ReplyCode::Unavailable;
    }
    value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    return ReplyCode::Ok;
}

QString metaTypeName(int type)
{
    // An id without a name, such as that of an invalid QVariant, is logged as "nothing".
    const QString name = QString::fromLatin1(QMetaType(type).name());
    return name.isEmpty() ? QStringLiteral("nothing") : name;
}

// A value's type for the log.
QString typeName(const QVariant &value)
{
    // Compound values (arrays, structs) come unconverted as a QDBusArgument, whose type name tells
    // nothing, so its D-Bus signature is logged instead.
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        return QStringLiteral("D-Bus ") + value.value<QDBusArgument>().currentSignature();
    return metaTypeName(value.userType());
}

} // namespace

QDBusMessage BusCalls::call(const QDBusConnection &bus, const QDBusMessage &message, ServiceDeadline &deadline)
{
    return call(bus, message, deadline, deadline.remainingMs());
}

QDBusMessage BusCalls::call(const QDBusConnection &bus, const QDBusMessage &message, ServiceDeadline &deadline,
                            int longestMs)
{
    if (!bus.isConnected())
        return QDBusMessage::createError(QDBusError::Disconnected, QStringLiteral("Not connected to a bus"));
    // The shorter of the two: with 800 ms left and longestMs 500 the call waits 500 ms; with 300
    // ms left it waits 300.
    const int remaining = qMin(deadline.remainingMs(), longestMs);
    // Zero or less means the deadline has passed, so nothing is sent.
    if (remaining <= 0)
        return QDBusMessage::createError(QDBusError::Timeout, QStringLiteral("No time left to wait for a reply"));
    return callWithin(bus, message, remaining);
}

QDBusMessage BusCalls::callWithin(const QDBusConnection &bus, const QDBusMessage &message, int waitMs)
{
    // Checked again because callWithin() is also called directly, without a deadline.
    if (!bus.isConnected())
        return QDBusMessage::createError(QDBusError::Disconnected, QStringLiteral("Not connected to a bus"));
    if (waitMs <= 0)
        return QDBusMessage::createError(QDBusError::Timeout, QStringLiteral("No time left to wait for a reply"));
    // Not QDBusConnection::call(): it keeps the reply's error in the
    // connection object every thread of the process shares (what
    // QDBusConnection::lastError() answers) and writes it there without a
    // lock, so two threads that get an error at the same time free the same
    // strings twice. A pending call keeps its reply to itself; waiting for it
    // from any thread but the bus's own is what call() does too.
    QDBusPendingCall pending = bus.asyncCall(message, waitMs);
    // Blocks until the reply comes or waitMs ends; in the latter case the reply is a NoReply
    // error.
    pending.waitForFinished();
    const QDBusMessage reply = pending.reply();
    // The one place where refusals are logged; callers test refused() themselves so as not to log
    // the same error twice.
    if (refused(reply)) {
        qCWarning(lcSystemAbility).noquote() << message.service() + QStringLiteral(" refused ")
                + logExcerpt(requestOf(message)) + QStringLiteral(": ") + logExcerpt(reply.errorName())
                + QStringLiteral(": ") + logExcerpt(reply.errorMessage());
    }
    return reply;
}

int BusCalls::hasOwner(const QDBusConnection &bus, const QString &name, ServiceDeadline &deadline, bool &owned)
{
    QDBusMessage message = QDBusMessage::createMethodCall(busService, busPath, busService, QStringLiteral("NameHasOwner"));
    message << name;
    const QDBusMessage reply = call(bus, message, deadline);
    // Any error, a refusal included, reads as Unavailable here, and owned is set only on a reply.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return ReplyCode::Unavailable;
    // value(0) is an invalid variant, hence false, if the reply carried no argument.
    owned = reply.arguments().value(0).toBool();
    return ReplyCode::Ok;
}

int BusCalls::property(const QDBusConnection &bus, const QString &service, const QString &path,
                       const QString &interface, const QString &name, ServiceDeadline &deadline, QVariant &value)
{
    return valueOf(call(bus, getMessage(service, path, interface, name), deadline), value);
}

int BusCalls::property(const QDBusConnection &bus, const QString &service, const QString &path,
                       const QString &interface, const QString &name, int waitMs, QVariant &value)
{
    // Bounded by waitMs alone, so a ReadBack check waits its own time whatever the deadline says.
    return valueOf(callWithin(bus, getMessage(service, path, interface, name), waitMs), value);
}

int BusCalls::setProperty(const QDBusConnection &bus, const QString &service, const QString &path,
                          const QString &interface, const QString &name, const QVariant &value,
                          ServiceDeadline &deadline)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, propertiesInterface, QStringLiteral("Set"));
    // Wrapped in QDBusVariant so that the value travels as "v", the type Properties.Set takes.
    message << interface << name << QVariant::fromValue(QDBusVariant(value));
    return statusOf(call(bus, message, deadline));
}

int BusCalls::statusOf(const QDBusMessage &reply)
{
    if (reply.type() == QDBusMessage::ReplyMessage)
        return ReplyCode::Ok;
    // A bus or service that is absent or silent gives Unavailable; every other error name, a
    // service's own included, gives Failed.
    switch (QDBusError(reply).type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
    case QDBusError::ServiceUnknown:
        return ReplyCode::Unavailable;
    default:
        return ReplyCode::Failed;
    }
}

bool BusCalls::serviceMissing(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ErrorMessage)
        return false;
    const QDBusError::ErrorType error = QDBusError(reply).type();
    // These are errors that statusOf() counts as Failed but that mean nothing is there to ask;
    // refused() uses this to keep them out of refusals.
    return error == QDBusError::ServiceUnknown || error == QDBusError::UnknownObject
        || error == QDBusError::UnknownInterface || error == QDBusError::UnknownProperty
        || error == QDBusError::UnknownMethod;
}

bool BusCalls::refused(const QDBusMessage &reply)
{
    // AccessDenied is Failed and not missing, so it is a refusal; UnknownObject is Failed but
    // missing, so it is not; NoReply is Unavailable, so it is not.
    return reply.type() == QDBusMessage::ErrorMessage && statusOf(reply) == ReplyCode::Failed
        && !serviceMissing(reply);
}

bool BusCalls::unanswered(const QDBusMessage &reply)
{
    // Only NoReply counts: the Timeout error made before sending means nothing was sent.
    return reply.type() == QDBusMessage::ErrorMessage && QDBusError(reply).type() == QDBusError::NoReply;
}

bool BusCalls::hasType(const QVariant &value, int type, const QString &service, const QString &name)
{
    // Only an exact match passes, so a string "true" or an int 1, which Qt would convert to a
    // bool, is rejected.
    if (value.userType() == type)
        return true;
    qCWarning(lcSystemAbility).noquote() << service + QStringLiteral(" gave ") + name + QStringLiteral(" as ")
            + typeName(value) + QStringLiteral(" instead of ") + metaTypeName(type)
            + QStringLiteral(": not read");
    return false;
}

int BusCalls::booleanIn(int status, const QVariant &value, const QString &service, const QString &name, bool &result)
{
    // A failed read passes its own status through, so the caller can still tell Unavailable from
    // Failed.
    if (status != ReplyCode::Ok)
        return status;
    if (!hasType(value, QMetaType::Bool, service, name))
        return ReplyCode::Unavailable;
    // result is written only here, so whatever the caller set beforehand (BluetoothAdapters starts
    // from !enable) stands on any failure.
    result = value.toBool();
    return ReplyCode::Ok;
}
