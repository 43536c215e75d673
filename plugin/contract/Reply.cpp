// SPDX-License-Identifier: MIT
// Host contract: the code of the reply record and its meta-type registration.
#include "Reply.h"

Reply::Reply()
    : code(int(-1))
    , widget(nullptr)
    , messageType(0)
    , flag(true)
{
}

void Reply::update(int newCode, const QString &text, int type)
{
    update(newCode, text, text, type);
}

void Reply::update(int newCode, const QString &text, const QString &tts, int type)
{
    code = QVariant(newCode);
    displayText = text;
    ttsText = tts;
    messageType = type;
}

int registerReplyMetaType()
{
    static const int id = qRegisterMetaType<Reply>("Reply");
    return id;
}

namespace {
// Registered when the library loads, so queued connections can carry Reply.
const int replyTypeId = registerReplyMetaType();
}
