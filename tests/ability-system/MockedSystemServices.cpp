// SPDX-License-Identifier: MIT
#include "MockedSystemServices.h"

#include <QDBusMessage>
#include <QDebug>

const QString MockedSystemServices::networkManager = QStringLiteral("org.freedesktop.NetworkManager");
const QString MockedSystemServices::networkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString MockedSystemServices::bluez = QStringLiteral("org.bluez");
const QString MockedSystemServices::powerProfiles = QStringLiteral("net.hadess.PowerProfiles");
const QString MockedSystemServices::powerProfilesPath = QStringLiteral("/net/hadess/PowerProfiles");

MockedSystemServices::MockedSystemServices(PrivateSystemBus &bus)
    : m_bus(bus)
{
}

bool MockedSystemServices::start(const Options &options)
{
    const auto called = [](const QDBusMessage &reply, const char *what) {
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
        qWarning() << what << "failed:" << reply.errorMessage();
        return false;
    };
    const auto fromTemplate = [](const QString &name) { return QStringList{QStringLiteral("--template"), name}; };

    if (!m_bus.start()) {
        qWarning() << "the private system bus did not start";
        return false;
    }
    m_networkManager = m_bus.startMock(networkManager, fromTemplate(QStringLiteral("networkmanager")));
    if (!m_networkManager
        || !called(m_bus.call(networkManager, QStringLiteral("/org/freedesktop"),
                              QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddWiFiDevice"),
                              {QStringLiteral("mock_wlan0"), QStringLiteral("wlan0"), 100u}),
                   "adding a Wi-Fi device"))
        return false;
    m_bluez = m_bus.startMock(bluez, fromTemplate(options.bluezTemplate));
    if (!m_bluez)
        return false;
    if (options.bluetoothAdapter
        && !called(m_bus.call(bluez, QStringLiteral("/"), QStringLiteral("org.bluez.Mock"), QStringLiteral("AddAdapter"),
                              {QStringLiteral("hci0"), QStringLiteral("vestra")}),
                   "adding a Bluetooth adapter"))
        return false;
    m_powerProfiles = m_bus.startMock(powerProfiles, fromTemplate(QStringLiteral("power_profiles_daemon")));
    return m_powerProfiles != nullptr;
}

void MockedSystemServices::stopPowerProfiles()
{
    m_bus.stopMock(m_powerProfiles, powerProfiles);
}
