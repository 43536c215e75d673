// SPDX-License-Identifier: MIT
#include "SemanticParser.h"

#include "ControlCenterLog.h"
#include "JsonReader.h"
#include "LogExcerpt.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The key under which extractSemantic copies the array out of the intent object and under which
// parse reads it back, so both stay in step.
const QString semanticKey = QStringLiteral("semantic");
}

SemanticParser::SemanticParser(QObject *parent)
    : QObject(parent)
{
}

SemanticParser::~SemanticParser() = default;

// Every failure gives an empty string. The size is checked twice. The first check is cheap and
// counts UTF-16 units; the second counts the exact UTF-8 bytes. A request of 600000 CJK characters
// passes the first check (600000 ≤ 1048576) but takes 1800000 bytes of UTF-8, so the second check
// refuses it.
QString SemanticParser::extractSemantic(const QString &request)
{
    // UTF-8 takes at least one byte for each UTF-16 unit: a text of more units
    // than the limit is too large before it is even converted.
    if (request.size() > maxRequestBytes) {
        qCDebug(lcSemantic).noquote() << QStringLiteral("Request too large, not parsed: %1 characters, more than %2 bytes: %3")
                                  .arg(QString::number(request.size()), QString::number(maxRequestBytes),
                                       logExcerpt(request));
        return QString();
    }
    const QByteArray bytes = request.toUtf8();
    if (bytes.size() > maxRequestBytes) {
        qCDebug(lcSemantic).noquote() << QStringLiteral("Request too large, not parsed: %1 bytes, more than %2 bytes: %3")
                                  .arg(QString::number(bytes.size()), QString::number(maxRequestBytes),
                                       logExcerpt(request));
        return QString();
    }

    QJsonParseError error;
    // error is filled only when the document comes back null, so it is read only in the branch
    // below.
    const QJsonDocument requestDocument = JsonReader::read(bytes, &error);
    if (requestDocument.isNull()) {
        qCDebug(lcSemantic).noquote() << QStringLiteral("Request is no JSON: %1 at offset %2: %3")
                                  .arg(error.errorString(), QString::number(error.offset), logExcerpt(request));
        return QString();
    }
    // A document whose root is an array has an empty object(), so "intent" is then undefined and
    // the request is refused below.
    const QJsonValue intentValue = requestDocument.object().value(QStringLiteral("intent"));
    if (!intentValue.isObject())
        return QString();
    const QJsonObject intentObject = intentValue.toObject();
    // A missing "semantic" key is undefined, not an array, so it is refused just as a value of any
    // other type is.
    if (intentObject.isEmpty() || !intentObject.value(semanticKey).isArray())
        return QString();

    // A new object carries only the array and drops every other key of the intent, giving exactly
    // the {"semantic": [...]} shape that parse expects.
    QJsonObject semantic;
    semantic.insert(semanticKey, intentObject.value(semanticKey));
    return QString::fromUtf8(QJsonDocument(semantic).toJson(QJsonDocument::Compact));
}

// Each call replaces the document, but intents is only ever appended to. A second call adds to the
// first call's intents, and a failed call keeps what it appended so far. Text that fails to parse
// gives a null document with an empty object(), and so takes the "root name" branch.
bool SemanticParser::parse(const QString &semantic)
{
    document = std::make_unique<QJsonDocument>(JsonReader::read(semantic.toUtf8()));
    const QJsonValue array = document->object().value(semanticKey);
    if (!array.isArray()) {
        qCDebug(lcSemantic).noquote() << "Can not parse semantic, root name must be: " + semanticKey;
        return false;
    }
    const QJsonArray items = array.toArray();
    for (const QJsonValue &item : items) {
        CloudIntent intent;
        // Stops at the first item that CloudIntent::parse rejects; the items before it stay in
        // intents.
        if (!intent.parse(item)) {
            qCDebug(lcSemantic).noquote() << "Parse intent failed, please check intent.";
            return false;
        }
        intents.append(intent);
    }
    return true;
}
