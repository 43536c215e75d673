// SPDX-License-Identifier: MIT
#include "MockedSystemServices.h"

#include "BusNames.h"

#include <QDBusMessage>
#include <QDebug>

using namespace BusNames;

// Only keeps the reference, so the bus must outlive this object. Nothing runs until start().
MockedSystemServices::MockedSystemServices(PrivateSystemBus &bus)
    : m_bus(bus)
{
}

namespace {

// True only for a method reply. An error reply, or any other type, is logged with `what` and the
// reply's error text.
bool called(const QDBusMessage &reply, const char *what)
{
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    qWarning() << what << "failed:" << reply.errorMessage();
    return false;
}

// fromTemplate("networkmanager", "{...}") gives --template networkmanager --parameters {...}.
// Empty parameters leave the option out, so the template runs with its defaults.
QStringList fromTemplate(const QString &name, const QString &parameters = QString())
{
    QStringList arguments{QStringLiteral("--template"), name};
    if (!parameters.isEmpty())
        arguments << QStringLiteral("--parameters") << parameters;
    return arguments;
}

} // namespace

// The bus comes first because every startMock runs on it. The services start in order and the
// first failure stops the rest, while those already started keep running.
bool MockedSystemServices::start(const Options &options)
{
    if (!m_bus.start()) {
        qWarning() << "the private system bus did not start";
        return false;
    }
    // Kept because a restart of BlueZ starts it from the same template.
    m_bluezTemplate = options.bluezTemplate;
    if (!startNetworkManager(QString()) || !startBluez(options.bluetoothAdapter))
        return false;
    m_powerProfiles = m_bus.startMock(powerProfiles, fromTemplate(QStringLiteral("power_profiles_daemon")));
    return m_powerProfiles != nullptr;
}

bool MockedSystemServices::startNetworkManager(const QString &parameters)
{
    // The Wi-Fi device is added over the mock interface once the daemon is up. A daemon that
    // starts but rejects the call counts as a failure, although m_networkManager stays set.
    m_networkManager = m_bus.startMock(networkManager, fromTemplate(QStringLiteral("networkmanager"), parameters));
    return m_networkManager
        && called(m_bus.call(networkManager, QStringLiteral("/org/freedesktop"),
                             mockInterface, QStringLiteral("AddWiFiDevice"),
                             {QStringLiteral("mock_wlan0"), QStringLiteral("wlan0"), 100u}),
                  "adding a Wi-Fi device");
}

bool MockedSystemServices::startBluez(bool adapter)
{
    m_bluez = m_bus.startMock(bluez, fromTemplate(m_bluezTemplate));
    if (!m_bluez)
        return false;
    // Without an adapter, a running daemon is enough.
    return !adapter
        || called(m_bus.call(bluez, QStringLiteral("/"), bluezMockInterface, QStringLiteral("AddAdapter"),
                             {QStringLiteral("hci0"), QStringLiteral("vestra")}),
                  "adding a Bluetooth adapter");
}

void MockedSystemServices::stopPowerProfiles()
{
    m_bus.stopMock(m_powerProfiles, powerProfiles);
}

bool MockedSystemServices::restart(Service service, const QString &parameters, bool bluetoothAdapter)
{
    // The current daemon is always stopped first, under the name it holds, and the new one is
    // stored in the same member.
    m_bus.stopMock(daemon(service), busName(service));
    switch (service) {
    case Service::NetworkManager:
        return startNetworkManager(parameters);
    case Service::Bluez:
        return startBluez(bluetoothAdapter);
    case Service::PowerProfiles:
        // Unlike start(), this passes the parameters to the template.
        m_powerProfiles = m_bus.startMock(powerProfiles, fromTemplate(QStringLiteral("power_profiles_daemon"), parameters));
        return m_powerProfiles != nullptr;
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

void MockedSystemServices::pause(Service service)
{
    // Needs a started service, since the pointer is dereferenced without a check.
    daemon(service)->pause();
}

void MockedSystemServices::resume(Service service)
{
    daemon(service)->resume();
}

// Returns the member itself so that restart's stopMock and pause/resume act on the stored daemon.
// PowerProfiles ends at m_powerProfiles.
std::unique_ptr<TestDaemon> &MockedSystemServices::daemon(Service service)
{
    switch (service) {
    case Service::NetworkManager:
        return m_networkManager;
    case Service::Bluez:
        return m_bluez;
    case Service::PowerProfiles:
        break;
    }
    return m_powerProfiles;
}

// Gives the name each service was started under, matching daemon(service). For power profiles this
// is only the older name.
QString MockedSystemServices::busName(Service service)
{
    switch (service) {
    case Service::NetworkManager:
        return networkManager;
    case Service::Bluez:
        return bluez;
    case Service::PowerProfiles:
        break;
    }
    return powerProfiles;
}
