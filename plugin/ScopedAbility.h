// SPDX-License-Identifier: MIT
#pragma once

#include "ControlCenterAbility.h"
#include "VestraAbilityManager.h"

#include <memory>

// How the plug-in's intents and cards get a system-ability object: one that
// is deleted when it goes out of scope, on every path.
using ScopedAbility = std::unique_ptr<ControlCenterAbility>;

inline ScopedAbility createAbility()
{
    return ScopedAbility(VestraAbilityManager::instance()->createControlCenter());
}
