// SPDX-License-Identifier: MIT
#pragma once

#include "VestraAbilityExport.h"

#include <QFlags>
#include <QObject>

#include <atomic>

// Tells when settings may have changed, whoever changed them: this process,
// another program, a key on the keyboard.
//
// A watcher is made on a thread with an event loop (in practice the GUI
// thread) and signals there. It carries no values: on changed() the
// receiver reads the settings again through a fresh ability object, which
// for the sound server answers from the state the process keeps anyway.
// Bursts of events are folded into one signal per turn of the event loop.
//
// What it listens to is chosen, like the ability objects, by
// VESTRA_ABILITY_BACKEND when the watcher is made:
// - simulated: every change made through an ability object of this process,
//   and, with VESTRA_ABILITY_STATE, changes of the state file by any process
//   (the file and its folder are watched with inotify);
// - system: the sound server's events for the default output and input,
//   NetworkManager's, BlueZ's and power-profiles-daemon's PropertiesChanged
//   on the system bus, and inotify on the backlight's brightness files.
// A system watcher of bus settings also signals once when its listening
// has begun, so that nothing changed meanwhile goes unread.
// Nothing polls: a watcher that hears nothing costs no wake-up. The sources
// are started with the first watcher that needs them (on the application's
// thread) and stopped with the last one.
class VESTRA_ABILITY_EXPORT SettingsWatcher : public QObject
{
    Q_OBJECT
public:
    // A setting a watcher can watch.
    enum Setting {
        Speaker = 0x01, // the speaker's volume and mute state
        Microphone = 0x02, // the microphone's volume and mute state
        Brightness = 0x04, // the monitors' brightness
        Wifi = 0x08, // Wi-Fi on or off
        Bluetooth = 0x10, // Bluetooth on or off
        PowerSaver = 0x20, // the power saver on or off
        AllSettings = 0x3f // all of them
    };
    Q_DECLARE_FLAGS(Settings, Setting)
    Q_FLAG(Settings)

    // Watches `settings` from now on, on the backend the environment chooses.
    explicit SettingsWatcher(Settings settings, QObject *parent = nullptr);
    // Stops watching.
    ~SettingsWatcher() override;

    // The settings watched.
    Settings settings() const;

    // Reports a change of `settings` on the backend the current environment
    // chooses, to every watcher of them in the process. Any thread. Backends
    // call this themselves; it is public for the code that changes a
    // setting behind the ability library's back.
    static void notifyChanged(Settings settings);

Q_SIGNALS:
    // Some of the watched settings may have changed: `settings` says which.
    void changed(SettingsWatcher::Settings settings);

private:
    friend class SettingsWatchHub;
    Q_INVOKABLE void deliver();

    Settings m_settings;
    std::atomic<int> m_pending{0};
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SettingsWatcher::Settings)
