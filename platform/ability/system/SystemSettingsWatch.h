// SPDX-License-Identifier: MIT
#pragma once

#include "PulseAudioContext.h"

#include <QDBusConnection>
#include <QObject>

class AmplificationWatch;
class BacklightWatch;
class QDBusMessage;
class QDBusServiceWatcher;

// Listens to the desktop's own change events for the settings watchers ask
// about, and tells the ability library which settings changed:
// - speaker and microphone: the sound server's events, as the process's
//   sound connection keeps them (also its loss and return), and for the
//   speaker the amplification in the backend's settings file;
// - Wi-Fi: NetworkManager's PropertiesChanged (the standard one and its own
//   older signal) on its manager object;
// - Bluetooth: BlueZ's PropertiesChanged on any object and its object
//   manager's InterfacesAdded and InterfacesRemoved;
// - power saver: power-profiles-daemon's PropertiesChanged under either of
//   its bus names;
// - brightness: the backlight's level files and its devices coming and
//   going (BacklightWatch).
// For the bus settings, a change of a service's owner on the bus (it started,
// stopped, or was restarted, perhaps in another state) is a change too.
// Once the system bus has the match rules in force, the bus settings are
// reported changed once, so that a change made while listening started is
// not lost.
// Lives on the application's thread, where D-Bus and inotify deliver.
class SystemSettingsWatch : public QObject
{
    Q_OBJECT
public:
    using Notify = void (*)(int settings);

    explicit SystemSettingsWatch(Notify notify);
    ~SystemSettingsWatch() override;

    // Starts listening for the SettingsWatcher::Settings bits in `settings`
    // not listened to yet.
    Q_INVOKABLE void watch(int settings);

private Q_SLOTS:
    void networkPropertiesChanged(const QDBusMessage &message);
    void bluetoothChanged(const QDBusMessage &message);
    void powerProfilesChanged(const QDBusMessage &message);
    void ownerChanged(const QString &name);
    void backlightChanged();

private:
    // Listens on the system bus for the settings in `wanted` it serves.
    void watchSystemBus(QDBusConnection bus, int wanted);
    // Listens for the owners of the services behind the settings in `wanted`.
    void watchOwners(QDBusConnection bus, int wanted);
    void watchBacklight();

    Notify m_notify;
    int m_watching = 0;
    int m_soundListener = 0;
    AmplificationWatch *m_amplification = nullptr;
    BacklightWatch *m_backlight = nullptr;
    QDBusServiceWatcher *m_owners = nullptr;
};
