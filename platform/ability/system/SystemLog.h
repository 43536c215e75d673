// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

// Messages of the system backend, mostly why a service could not be used.
Q_DECLARE_LOGGING_CATEGORY(lcSystemAbility)
