// SPDX-License-Identifier: MIT
#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

class QWidget;

// The answer handed to the host for one request. The field order is part of
// the host contract and must not change.
class Reply
{
public:
    Reply();

    // Sets code, both texts (the same text) and the message type.
    void update(int code, const QString &text, int type);
    // Sets code, the shown text, the spoken text and the message type.
    void update(int code, const QString &text, const QString &tts, int type);

    QVariant code;
    QVariant displayText;
    QVariant ttsText;
    QWidget *widget;
    int messageType;
    bool flag;
};

Q_DECLARE_METATYPE(Reply)

// Registers Reply with the meta-type system under the name "Reply".
int registerReplyMetaType();
