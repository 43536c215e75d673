// SPDX-License-Identifier: MIT
#include "AbilityLog.h"

// Defined once here; other files reach both categories through AbilityLog.h.
Q_LOGGING_CATEGORY(lcAbility, "vestra.ability")
Q_LOGGING_CATEGORY(lcSimulated, "vestra.ability.simulated")
