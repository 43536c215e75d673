// SPDX-License-Identifier: MIT
#pragma once

#include "PrivateSystemBus.h"
#include "TestDaemon.h"

#include <QString>

#include <memory>

// The services the system backend talks to on the system bus, as
// python3-dbusmock templates on a private bus of the test's own:
// NetworkManager with one Wi-Fi device (wlan0), BlueZ with one adapter (hci0)
// unless told otherwise, and power-profiles-daemon under its older name.
class MockedSystemServices
{
public:
    struct Options {
        // A template file, or the name of one of dbusmock's own.
        QString bluezTemplate = QStringLiteral("bluez5");
        bool bluetoothAdapter = true;
    };

    enum class Service {
        NetworkManager,
        Bluez,
        PowerProfiles,
    };

    explicit MockedSystemServices(PrivateSystemBus &bus);

    // Starts the bus (and so points this process's DBUS_SYSTEM_BUS_ADDRESS at
    // it) and the services; false, with a warning, when one does not come up.
    bool start(const Options &options);
    // Takes power-profiles-daemon off the bus.
    void stopPowerProfiles();
    // Stops a service and starts it again with its template's `parameters`
    // (JSON): a restart into another state, which a daemon announces with
    // nothing but its new owner of the name. NetworkManager gets its Wi-Fi
    // device again; BlueZ gets its adapter again only when `bluetoothAdapter`.
    bool restart(Service service, const QString &parameters, bool bluetoothAdapter = true);
    // Freezes a service (it keeps its name and answers nothing) and thaws it.
    void pause(Service service);
    void resume(Service service);

private:
    bool startNetworkManager(const QString &parameters);
    bool startBluez(bool adapter);
    std::unique_ptr<TestDaemon> &daemon(Service service);
    static QString busName(Service service);

    PrivateSystemBus &m_bus;
    QString m_bluezTemplate;
    std::unique_ptr<TestDaemon> m_networkManager;
    std::unique_ptr<TestDaemon> m_bluez;
    std::unique_ptr<TestDaemon> m_powerProfiles;
};
