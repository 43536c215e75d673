// SPDX-License-Identifier: MIT
#include "WirelessSwitch.h"

#include "BusCalls.h"
#include "BusConnection.h"
#include "ReadBack.h"
#include "ServiceDeadline.h"
#include "SystemLog.h"
#include "SystemStatus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusObjectPath>

namespace {

const QString service = QStringLiteral("org.freedesktop.NetworkManager");
const QString managerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString managerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString deviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
// The same property name is read in readEnabled() and in the read-back, and is written by the
// Properties.Set call in setEnabled().
const QString wirelessEnabledProperty = QStringLiteral("WirelessEnabled");
// NM_DEVICE_TYPE_WIFI
constexpr uint wifiDeviceType = 2;

// The object paths of an "ao" value; false, logged, for anything else.
bool objectPaths(const QVariant &value, QList<QDBusObjectPath> &paths)
{
    // A value that already came in as a list of object paths is taken as it is.
    if (value.userType() == qMetaTypeId<QList<QDBusObjectPath>>()) {
        paths = qvariant_cast<QList<QDBusObjectPath>>(value);
        return true;
    }
    // A property value can also arrive still marshalled. A QDBusArgument whose signature is ao is
    // streamed into the list.
    if (value.userType() == qMetaTypeId<QDBusArgument>()
        && value.value<QDBusArgument>().currentSignature() == QLatin1String("ao")) {
        value.value<QDBusArgument>() >> paths;
        return true;
    }
    // Any other value goes to BusCalls::hasType with the Devices property name, and its result is
    // returned. paths is left untouched.
    return BusCalls::hasType(value, qMetaTypeId<QList<QDBusObjectPath>>(), service, QStringLiteral("Devices"));
}


} // namespace

WirelessSwitch::WirelessSwitch(ServiceDeadline &deadline)
    : m_deadline(deadline)
{
}

// Wi-Fi counts as usable after three checks: the daemon owns its bus name, its Devices property is
// a path list, and one of the listed devices reports the Wi-Fi type. Every call shares m_deadline.
int WirelessSwitch::usable() const
{
    const QDBusConnection bus = BusConnection::system(m_deadline);
    bool running = false;
    int status = BusCalls::hasOwner(bus, service, m_deadline, running);
    // A failed owner query and a missing owner both give Unavailable, not the query's own status.
    if (status != ReplyCode::Ok || !running) {
        qCWarning(lcSystemAbility) << "NetworkManager is not running or gave no answer in time";
        return ReplyCode::Unavailable;
    }
    QVariant devices;
    status = BusCalls::property(bus, service, managerPath, managerInterface, QStringLiteral("Devices"), m_deadline,
                                devices);
    // Any status other than Ok from reading Devices is passed on unchanged.
    if (status != ReplyCode::Ok)
        return status;
    QList<QDBusObjectPath> paths;
    if (!objectPaths(devices, paths))
        return ReplyCode::Unavailable;
    for (const QDBusObjectPath &path : qAsConst(paths)) {
        QVariant type;
        status = BusCalls::property(bus, service, path.path(), deviceInterface, QStringLiteral("DeviceType"),
                                    m_deadline, type);
        // Unavailable ends the whole scan instead of skipping this device.
        if (status == ReplyCode::Unavailable)
            return status;
        // A device that went away meanwhile is simply not counted.
        if (status != ReplyCode::Ok)
            continue;
        // A DeviceType that is not a uint gives Unavailable rather than skipping the device.
        if (!BusCalls::hasType(type, QMetaType::UInt, service, QStringLiteral("DeviceType")))
            return ReplyCode::Unavailable;
        // The first Wi-Fi device found is enough. For example, types 1 then 2 stop at the second
        // device with Ok.
        if (type.toUInt() == wifiDeviceType)
            return ReplyCode::Ok;
    }
    // An empty device list, or one without a Wi-Fi device, gives NoDevice.
    return ReplyCode::NoDevice;
}

int WirelessSwitch::readEnabled(bool &enabled) const
{
    QVariant value;
    const int status = BusCalls::property(BusConnection::system(m_deadline), service, managerPath, managerInterface,
                                          wirelessEnabledProperty, m_deadline, value);
    // The read status and the WirelessEnabled value are both handed to BusCalls::booleanIn, and
    // its result is returned.
    return BusCalls::booleanIn(status, value, service, wirelessEnabledProperty, enabled);
}

int WirelessSwitch::enabled(bool &enabled) const
{
    const int status = usable();
    // The switch is read only after usable() gives Ok, so a machine without a Wi-Fi device gets
    // NoDevice rather than a state.
    return status == ReplyCode::Ok ? readEnabled(enabled) : status;
}

int WirelessSwitch::setEnabled(bool enable) const
{
    bool current = false;
    // Going through enabled() means a switch also needs a running daemon with a Wi-Fi device.
    int status = enabled(current);
    if (status != ReplyCode::Ok)
        return status;
    // No call is made when the state is already the requested one. For example, enable true with
    // current true gives AlreadyOn.
    if (current == enable)
        return SystemStatus::alreadyIn(enable);

    const QDBusConnection bus = BusConnection::system(m_deadline);
    // The standard Properties.Set call takes the interface, the property name and the bool wrapped
    // in a QDBusVariant, so that it goes out as a variant.
    QDBusMessage message = QDBusMessage::createMethodCall(service, managerPath,
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Set"));
    message << managerInterface << wirelessEnabledProperty << QVariant::fromValue(QDBusVariant(enable));
    const QDBusMessage reply = BusCalls::call(bus, message, m_deadline);
    status = BusCalls::statusOf(reply);
    // The daemon may apply the change after it has answered, or have applied
    // it while its answer was on the way: read it back.
    const bool sent = status == ReplyCode::Ok || BusCalls::unanswered(reply);
    // The read-back runs only when the Set was answered Ok or went unanswered. The lambda reads
    // the switch within the wait that ReadBack offers. now starts as the opposite of enable, so a
    // failed read never counts as shown, and shown reports whether the daemon already holds the
    // new state.
    if (sent && ReadBack::confirmed(m_deadline, [&bus, enable](int waitMs, bool &shown) {
            QVariant value;
            bool now = !enable;
            const int answered = BusCalls::property(bus, service, managerPath, managerInterface,
                                                    wirelessEnabledProperty, waitMs, value);
            const int read = BusCalls::booleanIn(answered, value, service, wirelessEnabledProperty, now);
            shown = now == enable;
            return read;
        })) {
        return ReplyCode::Ok;
    }
    // Without a confirmation, an unsuccessful Set keeps Unavailable as it is and turns every other
    // status into Failed.
    if (status != ReplyCode::Ok) {
        qCWarning(lcSystemAbility) << "NetworkManager did not switch Wi-Fi" << (enable ? "on" : "off");
        return status == ReplyCode::Unavailable ? status : ReplyCode::Failed;
    }
    // Here the Set returned Ok, but the read-back never showed the new state.
    qCWarning(lcSystemAbility) << "NetworkManager did not confirm Wi-Fi" << (enable ? "on" : "off");
    return ReplyCode::Failed;
}
