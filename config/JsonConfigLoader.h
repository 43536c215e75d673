#pragma once

#include <QObject>

#include <memory>

class QJsonDocument;

// Reads a JSON configuration file.
class JsonConfigLoader : public QObject
{
    Q_OBJECT
public:
    explicit JsonConfigLoader(QObject *parent = nullptr);
    ~JsonConfigLoader() override;

    // The parsed document (null when the bytes are not JSON), or null when the
    // file cannot be opened. The loader keeps ownership.
    QJsonDocument *load(const QString &path);
    void unload();

    std::unique_ptr<QJsonDocument> document;
};
