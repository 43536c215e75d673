// SPDX-License-Identifier: MIT
#include "PluginHostRun.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>

bool PluginHostRun::installConfiguration(const QString &configHome)
{
    const QString directory = configHome + QStringLiteral("/vestra-aiassistant-plugins");
    return QDir().mkpath(directory)
        && QFile::copy(QStringLiteral(CONFIG_FILE), directory + QStringLiteral("/control-center-plugin.json"));
}

QJsonObject PluginHostRun::reply(const QProcessEnvironment &environment, const QStringList &arguments)
{
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(PLUGIN_HOST), arguments);
    // Only a guard against a hanging host.
    if (!host.waitForFinished(60000) || host.exitCode() != 0) {
        qWarning() << "plugin-host failed:" << host.readAllStandardError();
        return {};
    }
    const QByteArray output = host.readAllStandardOutput().trimmed();
    const QJsonObject reply = QJsonDocument::fromJson(output).object();
    if (reply.isEmpty())
        qWarning() << "plugin-host wrote no reply:" << output << host.readAllStandardError();
    return reply;
}
