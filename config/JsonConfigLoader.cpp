// SPDX-License-Identifier: MIT
#include "JsonConfigLoader.h"

#include "ControlCenterLog.h"
#include "JsonReader.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

namespace {

// What is at path when it is not a regular file (links followed); empty when
// it is one or when nothing is there.
QString unusableKind(const QString &path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return QString();
    if (info.isDir())
        return QStringLiteral("a directory");
    if (info.exists())
        return QStringLiteral("not a regular file (a FIFO, socket or device)");
    if (info.isSymLink())
        return QStringLiteral("a dangling link");
    return QString();
}

} // namespace

JsonConfigLoader::JsonConfigLoader(QObject *parent)
    : QObject(parent)
{
}

JsonConfigLoader::~JsonConfigLoader() = default;

QString JsonConfigLoader::locate(const QString &fileName, const QString &fallback)
{
    const QStringList directories = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString &directory : directories) {
        const QString path = directory + QLatin1Char('/') + fileName;
        if (QFileInfo(path).isFile())
            return path;
        const QString kind = unusableKind(path);
        if (!kind.isEmpty())
            qCCritical(lcConfig).noquote() << QStringLiteral("Config skipped, it is %1: %2").arg(kind, path);
    }
    return fallback;
}

QJsonDocument *JsonConfigLoader::load(const QString &path)
{
    // Opening a FIFO would wait for a writer, and a device may never end:
    // only regular files are read.
    const QString kind = unusableKind(path);
    if (!kind.isEmpty()) {
        qCCritical(lcConfig).noquote() << QStringLiteral("Config cannot be read, it is %1: %2").arg(kind, path);
        qCDebug(lcConfig).noquote() << "Load config failed, can not open file: " + path;
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcConfig).noquote() << "Load config failed, can not open file: " + path;
        return nullptr;
    }
    // Read one byte more than allowed: a file that grows while it is read is
    // refused as well. The buffer is sized for the file as it is now, not
    // for the limit: a configuration is a few KiB.
    QByteArray bytes = file.read(qMin<qint64>(file.size(), maxFileBytes) + 1);
    while (bytes.size() <= maxFileBytes && !file.atEnd()) {
        const QByteArray more = file.read(qMin<qint64>(64 * 1024, maxFileBytes + 1 - bytes.size()));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    file.close();
    if (bytes.size() > maxFileBytes) {
        qCCritical(lcConfig).noquote() << QStringLiteral("Config cannot be read, it is larger than %1 bytes: %2")
                                     .arg(QString::number(maxFileBytes), path);
        return nullptr;
    }
    QJsonParseError error;
    document = std::make_unique<QJsonDocument>(JsonReader::read(bytes, &error));
    if (document->isNull())
        qCCritical(lcConfig).noquote() << QStringLiteral("Config is no JSON: %1 at offset %2: %3")
                                     .arg(error.errorString(), QString::number(error.offset), path);
    return document.get();
}

void JsonConfigLoader::unload()
{
    qCDebug(lcConfig).noquote() << "Unload json config, do nothing";
}
