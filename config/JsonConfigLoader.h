// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <memory>

class QJsonDocument;

// Reads a JSON configuration file.
class JsonConfigLoader : public QObject
{
    Q_OBJECT
public:
    // The largest configuration file that is read, in bytes: far above any
    // real page mapping.
    static constexpr qint64 maxFileBytes = 1024 * 1024;

    explicit JsonConfigLoader(QObject *parent = nullptr);
    ~JsonConfigLoader() override;

    // The first regular file fileName (a path relative to a configuration
    // directory) in the XDG configuration directories, the user's first;
    // fallback when there is none. Anything else found at one of those places
    // (a directory, a FIFO, a dangling link) is named in the log and skipped.
    static QString locate(const QString &fileName, const QString &fallback);

    // The parsed document (null when the bytes are not JSON), or null when the
    // file cannot be opened, is not a regular file or is larger than
    // maxFileBytes. Each refusal is logged with the path and its reason. The
    // loader keeps ownership.
    QJsonDocument *load(const QString &path);
    void unload();

    std::unique_ptr<QJsonDocument> document;
};
