#include "JsonConfigLoader.h"

#include "JsonReader.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>

JsonConfigLoader::JsonConfigLoader(QObject *parent)
    : QObject(parent)
{
}

JsonConfigLoader::~JsonConfigLoader() = default;

QJsonDocument *JsonConfigLoader::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "Load config failed, can not open file: " + path;
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    document = std::make_unique<QJsonDocument>(JsonReader::read(bytes));
    return document.get();
}

void JsonConfigLoader::unload()
{
    qDebug().noquote() << "Unload json config, do nothing";
}
