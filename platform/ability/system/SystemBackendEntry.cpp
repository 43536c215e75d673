// SPDX-License-Identifier: MIT
// Entry point of the system backend's module, looked up by
// VestraAbilityManager when the system backend is first chosen.

#include "SystemControlCenter.h"
#include "SystemSettingsWatch.h"

extern "C" Q_DECL_EXPORT ControlCenterAbility *vestraCreateSystemControlCenter()
{
    return new SystemControlCenter;
}

// The source of change events for the library's settings watchers.
extern "C" Q_DECL_EXPORT QObject *vestraCreateSystemSettingsWatch(void (*notify)(int settings))
{
    return new SystemSettingsWatch(notify);
}
