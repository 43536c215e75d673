// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class ControlCenterAbility;
class QObject;

// Which backend ability objects and watchers of this process use, and the
// entry points of the system backend's module. Internal to the library.
namespace AbilityBackend {

enum class Kind {
    Simulated,
    System,
};

// From VESTRA_ABILITY_BACKEND, read anew at every call.
Kind chosen();

// The state file of the simulated backend (VESTRA_ABILITY_STATE), or empty.
QString simulatedStateFile();

using SystemFactory = ControlCenterAbility *(*)();
// Called by the system module's watch source, on any thread, with the
// SettingsWatcher::Settings bits that may have changed.
using ChangeCallback = void (*)(int settings);
// Makes the system module's watch source: a QObject on the calling thread
// with an invokable watch(int settings) that starts listening for more.
using WatchFactory = QObject *(*)(ChangeCallback callback);

// Null when the module cannot be loaded (logged once).
SystemFactory systemFactory();
WatchFactory systemWatchFactory();

} // namespace AbilityBackend
