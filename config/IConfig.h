// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QtPlugin>

// Read access to the flattened configuration, by path.
class IConfig
{
public:
    virtual ~IConfig() = default;
    virtual bool query(const QString &path, QString &value) = 0;
    virtual bool query(const QString &path, QStringList &values) = 0;
    virtual bool fromJson(const QJsonValue &json) = 0;
    virtual bool contains(const QString &path) = 0;
};

Q_DECLARE_INTERFACE(IConfig, "IConfig")
