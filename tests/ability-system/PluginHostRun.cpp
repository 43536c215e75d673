// SPDX-License-Identifier: MIT
#include "PluginHostRun.h"

#include "ProgramRun.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

bool PluginHostRun::installConfiguration(const QString &configHome)
{
    const QString directory = configHome + QStringLiteral("/vestra-aiassistant-plugins");
    return QDir().mkpath(directory)
        && QFile::copy(QStringLiteral(CONFIG_FILE), directory + QStringLiteral("/control-center-plugin.json"));
}

QJsonObject PluginHostRun::reply(const QProcessEnvironment &environment, const QStringList &arguments)
{
    // Only a guard against a hanging host. A host that fails has had how it
    // ended and its standard error printed.
    const ProgramRun host = ProgramRun().environment(environment).guardMs(60000).run(arguments);
    if (!host.endedAsExpected())
        return {};
    const QByteArray output = host.standardOutput().trimmed();
    const QJsonObject reply = QJsonDocument::fromJson(output).object();
    if (reply.isEmpty())
        qWarning() << "plugin-host wrote no reply:" << output << host.errors();
    return reply;
}
