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

    explicit MockedSystemServices(PrivateSystemBus &bus);

    // Starts the bus (and so points this process's DBUS_SYSTEM_BUS_ADDRESS at
    // it) and the services; false, with a warning, when one does not come up.
    bool start(const Options &options);
    // Takes power-profiles-daemon off the bus.
    void stopPowerProfiles();

    static const QString networkManager;
    static const QString networkManagerPath;
    static const QString bluez;
    static const QString powerProfiles;
    static const QString powerProfilesPath;

private:
    PrivateSystemBus &m_bus;
    std::unique_ptr<TestDaemon> m_networkManager;
    std::unique_ptr<TestDaemon> m_bluez;
    std::unique_ptr<TestDaemon> m_powerProfiles;
};
