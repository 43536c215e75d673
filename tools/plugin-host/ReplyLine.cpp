// SPDX-License-Identifier: MIT
#include "ReplyLine.h"

#include "Reply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLayout>
#include <QLayoutItem>
#include <QWidget>

namespace {

// Only replies of this message type are taken to carry a card frame in their widget.
const int messageTypeCard = 11;
// The frame's vertical layout: the title row, a spacing, then the card.
const int cardLayoutIndex = 2;

// One JSON value in compact form, escaped the way QJsonDocument does it.
QByteArray json(const QJsonValue &value)
{
    // Wrapped in an array because QJsonDocument writes only objects and arrays; the outer brackets
    // are then cut off.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QByteArray textOrNull(const QVariant &text)
{
    // An unset text is written as null; a set one as an escaped JSON string, so a text with a
    // quote stays one valid value.
    return text.isValid() ? json(text.toString()) : json(QJsonValue::Null);
}

} // namespace

QWidget *ReplyLine::cardFrame(const Reply &reply)
{
    return reply.messageType == messageTypeCard ? reply.widget : nullptr;
}

QByteArray ReplyLine::cardClassName(const QWidget &frame)
{
    const QLayout *layout = frame.layout();
    // A frame with at most its title row and spacing has no item at the card's index and gives an
    // empty name, which format() writes as null.
    if (!layout || layout->count() <= cardLayoutIndex)
        return QByteArray();
    const QWidget *card = layout->itemAt(cardLayoutIndex)->widget();
    return card ? QByteArray(card->metaObject()->className()) : QByteArray();
}

QByteArray ReplyLine::format(int result, const Reply &reply)
{
    QByteArray card = json(QJsonValue::Null);
    if (const QWidget *frame = cardFrame(reply)) {
        const QByteArray className = cardClassName(*frame);
        // A frame without that property gives an invalid variant, which becomes null.
        const QJsonValue pageMapId = QJsonValue::fromVariant(frame->property("pageMapId"));
        card = "{\"card\":" + (className.isEmpty() ? json(QJsonValue::Null) : json(QString::fromLatin1(className)))
                + ",\"pageMapId\":" + json(pageMapId) + '}';
    }

    // Built by hand to keep the field order fixed, for example
    // {"result":0,"code":0,"displayText":"ok","ttsText":null,"messageType":1,"card":null}.
    return "{\"result\":" + QByteArray::number(result)
            + ",\"code\":" + (reply.code.isValid() ? QByteArray::number(reply.code.toInt()) : json(QJsonValue::Null))
            + ",\"displayText\":" + textOrNull(reply.displayText)
            + ",\"ttsText\":" + textOrNull(reply.ttsText)
            + ",\"messageType\":" + QByteArray::number(reply.messageType)
            + ",\"card\":" + card + '}';
}
