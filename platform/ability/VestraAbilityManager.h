// SPDX-License-Identifier: MIT
#pragma once

#include "VestraAbilityExport.h"

class ControlCenterAbility;

// Entry point of the system-ability library.
//
// The backend is chosen by the environment variable VESTRA_ABILITY_BACKEND
// when an object is created: "system" (also when unset) reads and changes the
// running desktop's settings; "simulated" keeps the settings in memory (or in
// the JSON file named by VESTRA_ABILITY_STATE), as does any other name.
//
// The system backend lives in a module of its own, loaded the first time it
// is chosen ("vestra-system-ability/libvestra-system-backend.so" beside this
// library, "vestra-system-ability-qt6/..." beside the Qt 6 build, or the file
// named by VESTRA_ABILITY_SYSTEM_MODULE). When it cannot
// be loaded, that is logged once and every system operation answers -2.
class VESTRA_ABILITY_EXPORT VestraAbilityManager
{
public:
    // The process's one manager.
    static VestraAbilityManager *instance();

    // A new ability object, never null; the caller deletes it.
    ControlCenterAbility *createControlCenter();

private:
    VestraAbilityManager() = default;
};
