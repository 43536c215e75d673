// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

// The ability library's log categories: choosing and loading a backend
// ("vestra.ability") and the simulated backend's state file
// ("vestra.ability.simulated"). The system backend logs as
// "vestra.ability.system" (SystemLog.h).
Q_DECLARE_LOGGING_CATEGORY(lcAbility)
Q_DECLARE_LOGGING_CATEGORY(lcSimulated)
