// SPDX-License-Identifier: MIT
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

    // The largest request text, in bytes of UTF-8, that is parsed at all: far
    // above any spoken request, low enough that no request can make the
    // plug-in hold much memory or work for long.
    static constexpr int maxRequestBytes = 1024 * 1024;

    // Cuts the "semantic" array out of the request envelope and returns it as
    // the compact document {"semantic": [...]}; empty when the envelope is bad
    // or the request is larger than maxRequestBytes (then it is not parsed).
    static QString extractSemantic(const QString &request);
    // Parses a semantic text into intents; false at the first bad intent.
    bool parse(const QString &semantic);

    QVector<CloudIntent> intents;
    std::unique_ptr<QJsonDocument> document;
};
