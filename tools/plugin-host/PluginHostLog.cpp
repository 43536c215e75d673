// SPDX-License-Identifier: MIT
#include "PluginHostLog.h"

// Defines the category the header declares; logging rules select it by this name.
Q_LOGGING_CATEGORY(lcPluginHost, "vestra.pluginhost")
