// SPDX-License-Identifier: MIT
#include "ConfigFuzzHarness.h"

#include "ConfigManager.h"
#include "JsonReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

namespace {

// A manager of its own for every input, so one input's entries never meet
// another's.
class FreshConfigManager : public ConfigManager
{
};

// The table the file should give: false when some value is neither a string
// nor an object.
bool flatten(const QString &prefix, const QJsonObject &object, QMap<QString, QString> &table)
{
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (it.value().isString())
            table.insert(prefix + it.key(), it.value().toString());
        else if (!it.value().isObject()
                 || !flatten(prefix + it.key() + QLatin1Char('/'), it.value().toObject(), table))
            return false;
    }
    return true;
}

// Every string of the file under its path, whatever else the file holds.
void collectStrings(const QString &prefix, const QJsonObject &object, QMultiMap<QString, QString> &strings)
{
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (it.value().isString())
            strings.insert(prefix + it.key(), it.value().toString());
        else if (it.value().isObject())
            collectStrings(prefix + it.key() + QLatin1Char('/'), it.value().toObject(), strings);
    }
}

// The file is rewritten for every input: keep it in memory where possible,
// since truncating and rewriting a file on disk stalls on the flush.
QString temporaryTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/cc-config-fuzz-XXXXXX");
}

}

ConfigFuzzHarness::ConfigFuzzHarness()
    : directory(temporaryTemplate())
    , path(directory.filePath(QStringLiteral("control-center-plugin.json")))
{
}

QString ConfigFuzzHarness::run(const QByteArray &input)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
        return QStringLiteral("cannot write ") + path;
    file.close();

    const QJsonDocument document = JsonReader::read(input);
    QMap<QString, QString> expected;
    const bool valid = document.isObject() && flatten(QStringLiteral("/"), document.object(), expected);

    FreshConfigManager manager;
    const bool loaded = manager.init(path);
    if (loaded != valid)
        return QStringLiteral("init() returned %1 for a file that is %2")
            .arg(loaded ? QStringLiteral("true") : QStringLiteral("false"),
                 valid ? QStringLiteral("valid") : QStringLiteral("invalid"));
    if (!valid) {
        // What a failed load leaves must still be strings of the file, each
        // under its own path.
        QMultiMap<QString, QString> strings;
        collectStrings(QStringLiteral("/"), document.object(), strings);
        for (auto it = manager.entries.constBegin(); it != manager.entries.constEnd(); ++it) {
            if (!strings.contains(it.key(), it.value()))
                return QStringLiteral("a failed load left %1, which is not in the file").arg(it.key());
        }
        return QString();
    }
    if (manager.entries != expected)
        return QStringLiteral("the table holds %1 entries, the file %2")
            .arg(manager.entries.size())
            .arg(expected.size());

    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        QString value = QStringLiteral("untouched");
        QStringList values;
        if (!manager.contains(it.key()) || !manager.query(it.key(), value) || value != it.value())
            return QStringLiteral("query of %1 does not give its value").arg(it.key());
        if (!manager.query(it.key(), values)
            || values != it.value().split(QLatin1Char('|'), Qt::KeepEmptyParts))
            return QStringLiteral("list query of %1 does not give its parts").arg(it.key());
        // The object above an entry is no entry of its own.
        const QString parent = it.key().section(QLatin1Char('/'), 0, -2);
        if (!parent.isEmpty() && !expected.contains(parent)) {
            value = QStringLiteral("untouched");
            if (manager.query(parent, value) || value != QLatin1String("untouched"))
                return QStringLiteral("the prefix %1 answers a query").arg(parent);
        }
    }
    return QString();
}
