// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QProcessEnvironment>
#include <QStringList>

// The reference host run once, the way the system suites drive the real
// plug-in from outside.
class PluginHostRun
{
public:
    // Copies the shipped configuration into `configHome` (an
    // XDG_CONFIG_HOME), where the host's plug-in looks for it.
    static bool installConfiguration(const QString &configHome);

    // Runs `PLUGIN_HOST arguments...` in `environment` and returns the one
    // reply it writes; empty, with a warning, when it fails or hangs.
    static QJsonObject reply(const QProcessEnvironment &environment, const QStringList &arguments);
};
