// SPDX-License-Identifier: MIT
#include "ReadableReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>

namespace {

// Requests longer than this many characters are cut in summaries.
const int longestQuotedRequest = 80;
const QString indent = QStringLiteral("    ");

// QJsonDocument writes only objects and arrays, so the value is wrapped in a one-element array and
// the brackets are cut: 1.5 gives "[1.5]" and then "1.5", the string a gives "\"a\"".
QString json(const QJsonValue &value)
{
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Strings as they are, other values as JSON.
QString compact(const QJsonValue &value)
{
    return value.isString() ? value.toString() : json(value);
}

QString shortened(const QString &text)
{
    // A 100-character request gives its first 80 characters followed by "…"; one of 80 or fewer
    // stays whole.
    return text.size() <= longestQuotedRequest ? text : text.left(longestQuotedRequest) + QStringLiteral("…");
}

QString slotText(const QJsonValue &slotValue)
{
    // A number in the slots array, such as 3, gives "(not a slot: 3)".
    if (!slotValue.isObject())
        return QStringLiteral("(not a slot: ") + json(slotValue) + QLatin1Char(')');
    const QJsonObject slot = slotValue.toObject();
    // {"name":"object","value":"x","normValue":"y"} gives "object x (y)"; a numeric value of 50
    // gives "object 50", and a slot without a name starts with "(no name)".
    QString text = slot.value(QStringLiteral("name")).isString() ? slot.value(QStringLiteral("name")).toString()
                                                                : QStringLiteral("(no name)");
    if (slot.contains(QStringLiteral("value")))
        text += QLatin1Char(' ') + compact(slot.value(QStringLiteral("value")));
    if (slot.contains(QStringLiteral("normValue")))
        text += QStringLiteral(" (") + compact(slot.value(QStringLiteral("normValue"))) + QLatin1Char(')');
    return text;
}

// The results after which the service leaves its reply untouched: it has no
// intent factory (-20), or the text is no request (-100).
bool notHandled(const QJsonValue &result)
{
    // Compared as JSON numbers; a missing result is undefined and matches neither.
    return result == QJsonValue(-20) || result == QJsonValue(-100);
}

QString line(const QString &label, const QString &text)
{
    // Pads the label to nine characters after the four-space indent, so every text starts in the
    // same column; no label used here is longer than seven.
    return indent + label.leftJustified(9) + text + QLatin1Char('\n');
}

} // namespace

QString ReadableReply::requestSummary(const QString &request)
{
    // Text that is no JSON gives a null document, which is no object and lands in the first
    // message.
    const QJsonDocument document = QJsonDocument::fromJson(request.toUtf8());
    if (!document.isObject())
        return QStringLiteral("not a JSON request: ") + shortened(request);
    // A missing or non-object "intent" turns into an empty object, so the lookup ends undefined
    // and fails the array check.
    const QJsonValue semantic = document.object().value(QStringLiteral("intent")).toObject().value(QStringLiteral("semantic"));
    if (!semantic.isArray())
        return QStringLiteral("no intent.semantic array: ") + shortened(request);
    const QJsonArray intents = semantic.toArray();
    if (intents.isEmpty())
        return QStringLiteral("no intent");

    // Only the first intent is summarised; a first element that is no object reads as empty,
    // giving "(no intent name)" and "(no slots array)".
    const QJsonObject intent = intents.first().toObject();
    QStringList parts{intent.value(QStringLiteral("intent")).isString() ? intent.value(QStringLiteral("intent")).toString()
                                                                         : QStringLiteral("(no intent name)")};
    const QJsonValue slotList = intent.value(QStringLiteral("slots"));
    if (!slotList.isArray())
        parts.append(QStringLiteral("(no slots array)"));
    else if (slotList.toArray().isEmpty())
        parts.append(QStringLiteral("no slots"));
    // toArray() of a non-array is empty, so the loop adds nothing after "(no slots array)".
    for (const QJsonValue &slot : slotList.toArray())
        parts.append(slotText(slot));
    // Three intents add "2 more intents, not handled" after the first intent's parts.
    if (intents.size() > 1)
        parts.append(QString::number(intents.size() - 1) + QStringLiteral(" more intents, not handled"));
    return parts.join(QStringLiteral(" · "));
}

QString ReadableReply::block(int number, const QString &request, const QJsonObject &reply, bool showRequest)
{
    // Request 3 begins with "[3] " and its summary.
    QString text = QLatin1Char('[') + QString::number(number) + QStringLiteral("] ") + requestSummary(request)
            + QLatin1Char('\n');
    if (showRequest)
        text += line(QStringLiteral("request"), request);

    const QJsonValue result = reply.value(QStringLiteral("result"));
    // Such a block ends after its result line: a card left from the previous reply would belong to
    // that reply, not to this one.
    if (notHandled(result)) {
        // The service left its reply as the previous request had it: that
        // is no answer to this request.
        text += line(QStringLiteral("reply"), QStringLiteral("not handled: the reply is left as it was"));
        text += line(QStringLiteral("result"), compact(result));
        return text;
    }

    const QJsonValue displayText = reply.value(QStringLiteral("displayText"));
    text += line(QStringLiteral("reply"), displayText.isString() ? displayText.toString() : QStringLiteral("(no text)"));

    const QJsonValue code = reply.value(QStringLiteral("code"));
    QString resultText = compact(result);
    // The code is named only when it is null or differs: result 0 with code 0 prints "0", with
    // code 3 "0 (reply code 3)".
    if (code.isNull())
        resultText += QStringLiteral(" (reply code unset)");
    else if (code != result)
        resultText += QStringLiteral(" (reply code ") + compact(code) + QLatin1Char(')');
    text += line(QStringLiteral("result"), resultText);

    const QJsonValue card = reply.value(QStringLiteral("card"));
    // A reply line with "card":null has no card line.
    if (card.isObject()) {
        const QJsonObject frame = card.toObject();
        const QJsonValue className = frame.value(QStringLiteral("card"));
        const QJsonValue page = frame.value(QStringLiteral("pageMapId"));
        // A frame without a class name, one that holds only its title row, reads "(empty frame)".
        text += line(QStringLiteral("card"), (className.isString() ? className.toString() : QStringLiteral("(empty frame)"))
                                                     + QStringLiteral(", page ")
                                                     + (page.isString() ? page.toString() : QStringLiteral("(none)")));
    }
    return text;
}

QString ReadableReply::pictureLine(const QString &path, bool saved)
{
    // An unsaved "cards/1.png" reads "cards/1.png (not saved, see the log)".
    return line(QStringLiteral("picture"), saved ? path : path + QStringLiteral(" (not saved, see the log)"));
}
