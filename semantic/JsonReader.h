// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

// Parses JSON text into the same document QJsonDocument::fromJson() gives,
// without the memory QJsonDocument::fromJson() of Qt 5.15 loses on an object
// that repeats a key whose earlier value is an object or an array (the
// replaced value is never freed). Text from outside (requests, configuration
// files) may repeat keys, so every parse of such text goes through here.
//
// Where a key repeats, the last value counts, as with QJsonDocument. Before
// Qt sees the text, the earlier members with that key are cut out. One pass
// over the text finds them and checks the grammar of JSON on the way, so
// reading takes time and memory in proportion to the text, however deep the
// repeats are nested: text that is not shaped like JSON is refused before Qt
// sees it, and the strings and numbers of what is cut are checked by Qt in
// one array of their own, so text that Qt rejects is still rejected (a null
// document and an error). A raw NUL character (which JSON does not allow) is
// refused too.
class JsonReader
{
public:
    static QJsonDocument read(const QByteArray &text, QJsonParseError *error = nullptr);
};
