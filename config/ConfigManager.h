// SPDX-License-Identifier: MIT
#pragma once

#include "IConfig.h"
#include "JsonConfigLoader.h"

#include <QMap>
#include <QObject>

// The plug-in's configuration: a JSON file flattened into path -> string.
class ConfigManager : public QObject, public IConfig
{
    Q_OBJECT
    Q_INTERFACES(IConfig)
public:
    static ConfigManager *instance();

    bool contains(const QString &path) override;
    bool query(const QString &path, QString &value) override;
    bool query(const QString &path, QStringList &values) override;
    bool fromJson(const QJsonValue &json) override;
    virtual bool createMap(const QString &prefix, const QJsonValue &json);
    // Loads path and adds its entries; false when the file is missing or bad.
    virtual bool init(const QString &path);
    // Logs every entry, in path order.
    virtual void dump();

    JsonConfigLoader loader;
    QMap<QString, QString> entries;

protected:
    ConfigManager();
};
