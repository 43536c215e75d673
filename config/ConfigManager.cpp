// SPDX-License-Identifier: MIT
#include "ConfigManager.h"

#include "ControlCenterLog.h"
#include "LogExcerpt.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

ConfigManager::ConfigManager()
    : QObject(nullptr)
{
}

ConfigManager *ConfigManager::instance()
{
    // A function-local static, made on the first call and kept until the program ends; the
    // protected constructor leaves instance() as the only way to get one.
    static ConfigManager manager;
    return &manager;
}

bool ConfigManager::init(const QString &path)
{
    // The loader keeps the document; this pointer is valid until the loader's next load replaces
    // it.
    QJsonDocument *document = loader.load(path);
    // Null means the loader could not read the file; a null document means the bytes were not
    // JSON. Both were already logged, so only a non-object root, such as an array, gets the extra
    // line. The closing message is logged in every failing case.
    if (!document || !document->isObject()) {
        // The loader named the file when it could not read or parse it.
        if (document && !document->isNull())
            qCCritical(lcConfig).noquote() << "Config root is not an object: " + path;
        qCCritical(lcConfig).noquote() << "config root must be a object.";
        return false;
    }
    // entries is never cleared: a second init adds to the earlier entries, and a failed parse
    // keeps the ones it inserted before the bad value.
    const bool ok = fromJson(document->object());
    if (ok)
        qCInfo(lcConfig).noquote() << "Load config successfully: " + path;
    else
        qCCritical(lcConfig).noquote() << "Parse Config failed: " + path;
    return ok;
}

bool ConfigManager::fromJson(const QJsonValue &json)
{
    return createMap(QStringLiteral("/"), json);
}

bool ConfigManager::createMap(const QString &prefix, const QJsonValue &json)
{
    const QJsonObject object = json.toObject();
    // QJsonObject iterates its keys in ascending order.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QJsonValue value = it.value();
        if (value.isObject()) {
            // Nested objects extend the path: {"a":{"b":"x"}} gives the entry "/a/b" with the
            // value "x".
            if (!createMap(prefix + it.key() + QLatin1Char('/'), value))
                return false;
        } else if (value.isString()) {
            entries.insert(prefix + it.key(), value.toString());
        } else {
            // A number, bool, array or null anywhere stops the whole parse.
            qCCritical(lcConfig).noquote() << "This config can only contain string&dict";
            return false;
        }
    }
    return true;
}

bool ConfigManager::contains(const QString &path)
{
    return entries.contains(path);
}

bool ConfigManager::query(const QString &path, QString &value)
{
    if (!contains(path)) {
        // A missing path is only a debug message, and only an excerpt of the path is logged.
        qCDebug(lcConfig).noquote() << "Cannot find config: " + logExcerpt(path);
        return false;
    }
    value = entries.value(path);
    return true;
}

bool ConfigManager::query(const QString &path, QStringList &values)
{
    QString value;
    if (!query(path, value))
        return false;
    // Empty parts are kept: "a||b" gives "a", "" and "b", and an empty value gives one empty
    // string.
    values = value.split(QLatin1Char('|'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    return true;
}

void ConfigManager::dump()
{
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        qCCritical(lcConfig).noquote().nospace() << "{" << it.key() << ", " << it.value() << "}";
}
