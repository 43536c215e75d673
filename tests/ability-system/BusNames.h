// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The D-Bus names of the services the suites stand in for or talk to on
// their private buses, and of python3-dbusmock's own interfaces: one place
// for every suite and helper.
namespace BusNames {

inline const QString networkManager = QStringLiteral("org.freedesktop.NetworkManager");
inline const QString networkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");

inline const QString bluez = QStringLiteral("org.bluez");
inline const QString adapterPath = QStringLiteral("/org/bluez/hci0");
inline const QString adapterInterface = QStringLiteral("org.bluez.Adapter1");

// power-profiles-daemon under its older name and under its current one.
inline const QString powerProfiles = QStringLiteral("net.hadess.PowerProfiles");
inline const QString powerProfilesPath = QStringLiteral("/net/hadess/PowerProfiles");
inline const QString currentPowerProfiles = QStringLiteral("org.freedesktop.UPower.PowerProfiles");
inline const QString currentPowerProfilesPath = QStringLiteral("/org/freedesktop/UPower/PowerProfiles");

inline const QString logind = QStringLiteral("org.freedesktop.login1");
inline const QString kwin = QStringLiteral("org.kde.KWin");

inline const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// python3-dbusmock's interface for shaping a mocked object, and the one of
// its BlueZ template.
inline const QString mockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
inline const QString bluezMockInterface = QStringLiteral("org.bluez.Mock");

} // namespace BusNames
