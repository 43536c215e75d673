#include "SemanticParser.h"

#include "JsonReader.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString semanticKey = QStringLiteral("semantic");
}

SemanticParser::SemanticParser(QObject *parent)
    : QObject(parent)
{
}

SemanticParser::~SemanticParser() = default;

QString SemanticParser::extractSemantic(const QString &request)
{
    const QJsonDocument requestDocument = JsonReader::read(request.toUtf8());
    if (requestDocument.isNull())
        return QString();
    const QJsonValue intentValue = requestDocument.object().value(QStringLiteral("intent"));
    if (!intentValue.isObject())
        return QString();
    const QJsonObject intentObject = intentValue.toObject();
    if (intentObject.isEmpty() || !intentObject.value(semanticKey).isArray())
        return QString();

    QJsonObject semantic;
    semantic.insert(semanticKey, intentObject.value(semanticKey));
    return QString::fromUtf8(QJsonDocument(semantic).toJson(QJsonDocument::Compact));
}

bool SemanticParser::parse(const QString &semantic)
{
    document = std::make_unique<QJsonDocument>(JsonReader::read(semantic.toUtf8()));
    const QJsonValue array = document->object().value(semanticKey);
    if (!array.isArray()) {
        qDebug().noquote() << "Can not parse semantic, root name must be: " + semanticKey;
        return false;
    }
    const QJsonArray items = array.toArray();
    for (const QJsonValue &item : items) {
        CloudIntent intent;
        if (!intent.parse(item)) {
            qDebug().noquote() << "Parse intent failed, please check intent.";
            return false;
        }
        intents.append(intent);
    }
    return true;
}
