// SPDX-License-Identifier: MIT
#include "SystemLog.h"

// Debug messages of this category are off by default.
Q_LOGGING_CATEGORY(lcSystemAbility, "vestra.ability.system", QtInfoMsg)
