// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QWidget;
class Reply;

// Writes the one line of compact JSON the host prints for a request:
// {"result", "code", "displayText", "ttsText", "messageType", "card"} in this
// order. "card" is null unless the reply carries a card frame.
class ReplyLine
{
public:
    // The card frame of a reply, or null when the reply has no card.
    static QWidget *cardFrame(const Reply &reply);
    // The class name of the card inside a frame, or empty when the frame
    // holds only its title row.
    static QByteArray cardClassName(const QWidget &frame);

    static QByteArray format(int result, const Reply &reply);

private:
    ReplyLine() = delete;
};
