// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

// The reference host's own log lines ("vestra.pluginhost").
Q_DECLARE_LOGGING_CATEGORY(lcPluginHost)
