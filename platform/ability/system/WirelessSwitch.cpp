// SPDX-License-Identifier: MIT
#include "WirelessSwitch.h"

#include "BusCalls.h"
#include "BusConnection.h"
#include "ServiceDeadline.h"
#include "SystemLog.h"
#include "SystemStatus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QThread>

namespace {

const QString service = QStringLiteral("org.freedesktop.NetworkManager");
const QString managerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString managerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString deviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString wirelessEnabledProperty = QStringLiteral("WirelessEnabled");
// NM_DEVICE_TYPE_WIFI
constexpr uint wifiDeviceType = 2;
constexpr int confirmPollMs = 20;

QList<QDBusObjectPath> objectPaths(const QVariant &value)
{
    QList<QDBusObjectPath> paths;
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> paths;
    else
        paths = qvariant_cast<QList<QDBusObjectPath>>(value);
    return paths;
}

} // namespace

WirelessSwitch::WirelessSwitch(ServiceDeadline &deadline)
    : m_deadline(deadline)
{
}

int WirelessSwitch::usable() const
{
    const QDBusConnection bus = BusConnection::system(m_deadline);
    bool running = false;
    int status = BusCalls::hasOwner(bus, service, m_deadline, running);
    if (status != ReplyCode::Ok || !running) {
        qCWarning(lcSystemAbility) << "NetworkManager is not running or gave no answer in time";
        return ReplyCode::Unavailable;
    }
    QVariant devices;
    status = BusCalls::property(bus, service, managerPath, managerInterface, QStringLiteral("Devices"), m_deadline,
                                devices);
    if (status != ReplyCode::Ok)
        return status;
    for (const QDBusObjectPath &path : objectPaths(devices)) {
        QVariant type;
        status = BusCalls::property(bus, service, path.path(), deviceInterface, QStringLiteral("DeviceType"),
                                    m_deadline, type);
        if (status == ReplyCode::Unavailable)
            return status;
        // A device that went away meanwhile is simply not counted.
        if (status == ReplyCode::Ok && type.toUInt() == wifiDeviceType)
            return ReplyCode::Ok;
    }
    return ReplyCode::NoDevice;
}

int WirelessSwitch::readEnabled(bool &enabled) const
{
    QVariant value;
    const int status = BusCalls::property(BusConnection::system(m_deadline), service, managerPath, managerInterface,
                                          wirelessEnabledProperty, m_deadline, value);
    if (status == ReplyCode::Ok)
        enabled = value.toBool();
    return status;
}

int WirelessSwitch::enabled(bool &enabled) const
{
    const int status = usable();
    return status == ReplyCode::Ok ? readEnabled(enabled) : status;
}

int WirelessSwitch::setEnabled(bool enable) const
{
    bool current = false;
    int status = enabled(current);
    if (status != ReplyCode::Ok)
        return status;
    if (current == enable)
        return SystemStatus::alreadyIn(enable);

    status = BusCalls::setProperty(BusConnection::system(m_deadline), service, managerPath, managerInterface,
                                   wirelessEnabledProperty, enable, m_deadline);
    if (status != ReplyCode::Ok) {
        qCWarning(lcSystemAbility) << "NetworkManager did not switch Wi-Fi" << (enable ? "on" : "off");
        return status == ReplyCode::Unavailable ? status : ReplyCode::Failed;
    }
    // The daemon may apply the change after it has answered: read it back.
    while (readEnabled(current) == ReplyCode::Ok) {
        if (current == enable)
            return ReplyCode::Ok;
        if (m_deadline.remainingMs() <= confirmPollMs)
            break;
        QThread::msleep(confirmPollMs);
    }
    qCWarning(lcSystemAbility) << "NetworkManager did not confirm Wi-Fi" << (enable ? "on" : "off");
    return ReplyCode::Failed;
}
