// SPDX-License-Identifier: MIT
// Host contract: the answer record a service hands to the host.
#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

class QWidget;

/**
 * @brief The answer handed to the host for one request.
 *
 * A plain copyable record; copying copies all six fields (the card widget as
 * a bare pointer). The field order is part of the host contract and must not
 * change. The code of the constructor and of update() is in the contract's
 * library.
 */
class Reply
{
public:
    /// code -1 (no request answered yet), no texts, no card, message type 0, flag true.
    Reply();

    /// Sets the code, both texts (the same @p text) and the message type; widget and flag stay.
    void update(int code, const QString &text, int type);
    /// Sets the code, the shown text, the spoken text and the message type; widget and flag stay.
    void update(int code, const QString &text, const QString &tts, int type);

    /// The outcome of the request (an int): 0 carried out, negative otherwise.
    QVariant code;
    /// The text to show (a QString); invalid when unset.
    QVariant displayText;
    /// The text to speak; may carry pronunciation marks such as "调[=tiao2]".
    QVariant ttsText;
    /// The card, when messageType is 11; it belongs to the host once handed out.
    QWidget *widget;
    /// 3 for a text reply, 11 for a reply with a card in widget.
    int messageType;
    /// True on construction; the plug-in copies it and never sets it.
    bool flag;
};

Q_DECLARE_METATYPE(Reply)

/// Registers Reply with the meta-type system under the name "Reply"; returns its type id.
int registerReplyMetaType();
