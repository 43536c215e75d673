#pragma once

#include "CloudIntent.h"

#include <QObject>
#include <QVector>

#include <memory>

class QJsonDocument;

// Turns the host's request JSON into a list of intents.
class SemanticParser : public QObject
{
    Q_OBJECT
public:
    explicit SemanticParser(QObject *parent = nullptr);
    ~SemanticParser() override;

    // Cuts the "semantic" array out of the request envelope and returns it as
    // the compact document {"semantic": [...]}; empty when the envelope is bad.
    static QString extractSemantic(const QString &request);
    // Parses a semantic text into intents; false at the first bad intent.
    bool parse(const QString &semantic);

    QVector<CloudIntent> intents;
    std::unique_ptr<QJsonDocument> document;
};
