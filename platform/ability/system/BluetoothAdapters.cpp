// SPDX-License-Identifier: MIT
#include "BluetoothAdapters.h"

#include "BusCalls.h"
#include "BusConnection.h"
#include "LogExcerpt.h"
#include "ReadBack.h"
#include "ServiceDeadline.h"
#include "SystemLog.h"
#include "SystemStatus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>

#include <algorithm>

namespace {

const QString service = QStringLiteral("org.bluez");
const QString objectManagerPath = QStringLiteral("/");
const QString objectManagerInterface = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString adapterInterface = QStringLiteral("org.bluez.Adapter1");
const QString poweredProperty = QStringLiteral("Powered");
// GetManagedObjects: object path -> interface -> property -> value.
const QString managedObjectsSignature = QStringLiteral("a{oa{sa{sv}}}");

// The adapters in a GetManagedObjects reply, read element by element so that
// no container type has to be registered with Qt. An adapter whose Powered
// property is missing counts as switched off; one whose Powered is no
// boolean makes the adapters unreadable (false).
bool adaptersIn(const QDBusArgument &objects, QMap<QString, bool> &adapters)
{
    bool readable = true;
    objects.beginMap();
    while (!objects.atEnd()) {
        QDBusObjectPath path;
        objects.beginMapEntry();
        objects >> path;
        objects.beginMap();
        while (!objects.atEnd()) {
            QString interface;
            QVariantMap properties;
            objects.beginMapEntry();
            objects >> interface >> properties;
            objects.endMapEntry();
            if (interface == adapterInterface) {
                const QVariant powered = properties.value(poweredProperty);
                if (powered.isValid() && !BusCalls::hasType(powered, QMetaType::Bool, service, poweredProperty))
                    readable = false;
                adapters.insert(path.path(), powered.toBool());
            }
        }
        objects.endMap();
        objects.endMapEntry();
    }
    objects.endMap();
    return readable;
}


} // namespace

BluetoothAdapters::BluetoothAdapters(ServiceDeadline &deadline)
    : m_deadline(deadline)
{
}

int BluetoothAdapters::adapters(QMap<QString, bool> &found) const
{
    const QDBusConnection bus = BusConnection::system(m_deadline);
    // Asked first so that a BlueZ that is not running is not started by the
    // bus for our call (and the answer does not wait for that).
    bool running = false;
    if (BusCalls::hasOwner(bus, service, m_deadline, running) != ReplyCode::Ok) {
        qCWarning(lcSystemAbility) << "The system bus gave no answer in time";
        return ReplyCode::Unavailable;
    }
    if (!running)
        return ReplyCode::NoDevice;

    const QDBusMessage reply = BusCalls::call(
        bus,
        QDBusMessage::createMethodCall(service, objectManagerPath, objectManagerInterface,
                                       QStringLiteral("GetManagedObjects")),
        m_deadline);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        // BlueZ left after it was asked for: no adapter, as when it is not
        // running at all.
        if (QDBusError(reply).type() == QDBusError::ServiceUnknown)
            return ReplyCode::NoDevice;
        if (!BusCalls::refused(reply)) // a refusal is logged where it came
            qCWarning(lcSystemAbility) << "BlueZ did not list its adapters:" << logExcerpt(reply.errorName())
                                       << logExcerpt(reply.errorMessage());
        return ReplyCode::Unavailable;
    }
    if (reply.signature() != managedObjectsSignature) {
        qCWarning(lcSystemAbility) << "BlueZ listed its objects as" << logExcerpt(reply.signature()) << "instead of"
                                   << managedObjectsSignature;
        return ReplyCode::Unavailable;
    }
    if (!adaptersIn(reply.arguments().constFirst().value<QDBusArgument>(), found))
        return ReplyCode::Unavailable;
    return found.isEmpty() ? ReplyCode::NoDevice : ReplyCode::Ok;
}

int BluetoothAdapters::enabled(bool &enabled) const
{
    QMap<QString, bool> found;
    const int status = adapters(found);
    if (status != ReplyCode::Ok)
        return status;
    enabled = std::any_of(found.cbegin(), found.cend(), [](bool powered) { return powered; });
    return ReplyCode::Ok;
}

int BluetoothAdapters::setEnabled(bool enable) const
{
    QMap<QString, bool> found;
    const int status = adapters(found);
    if (status != ReplyCode::Ok)
        return status;
    if (found.size() > 1)
        return ReplyCode::SeveralDevices;
    const QString path = found.firstKey();
    if (found.first() == enable)
        return SystemStatus::alreadyIn(enable);

    // Properties.Set built here rather than with BusCalls::setProperty() so
    // that BlueZ's reason for a refusal (org.bluez.Error.Blocked, ...) can
    // be logged.
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Set"));
    message << adapterInterface << poweredProperty << QVariant::fromValue(QDBusVariant(enable));
    const QDBusConnection bus = BusConnection::system(m_deadline);
    const QDBusMessage reply = BusCalls::call(bus, message, m_deadline);
    const int written = BusCalls::statusOf(reply);
    // BlueZ answers once the controller has taken the change, but read it
    // back all the same, as the Wi-Fi switch does: the answer counts only
    // when the adapter says so. A change whose answer came too late may
    // have been made all the same.
    const bool sent = written == ReplyCode::Ok || BusCalls::unanswered(reply);
    if (sent && ReadBack::confirmed(m_deadline, [&bus, &path, enable](int waitMs, bool &shown) {
            QVariant value;
            bool powered = !enable;
            const int answered = BusCalls::property(bus, service, path, adapterInterface, poweredProperty, waitMs, value);
            const int read = BusCalls::booleanIn(answered, value, service, poweredProperty, powered);
            shown = powered == enable;
            return read;
        })) {
        return ReplyCode::Ok;
    }
    if (written != ReplyCode::Ok) {
        if (!BusCalls::refused(reply)) // a refusal is logged where it came
            qCWarning(lcSystemAbility) << "BlueZ did not switch" << logExcerpt(path) << (enable ? "on:" : "off:")
                                       << logExcerpt(reply.errorName()) << logExcerpt(reply.errorMessage());
        return written == ReplyCode::Unavailable ? written : ReplyCode::Failed;
    }
    qCWarning(lcSystemAbility) << "BlueZ did not confirm" << logExcerpt(path) << (enable ? "on" : "off");
    return ReplyCode::Failed;
}
