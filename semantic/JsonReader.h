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
// Qt sees the text, the earlier members with that key are cut out; each one
// cut is checked to be a well-formed member on its own, so text that Qt
// rejects is still rejected (a null document and an error). Text whose
// brackets do not balance, that ends inside a string or that holds a raw NUL
// character (which JSON does not allow) is refused before Qt sees it.
class JsonReader
{
public:
    static QJsonDocument read(const QByteArray &text, QJsonParseError *error = nullptr);
};
