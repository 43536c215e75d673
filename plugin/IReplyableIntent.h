// SPDX-License-Identifier: MIT
#pragma once

#include "IBusinessIntent.h"
#include "Reply.h"

#include <QtPlugin>

// An intent that leaves its answer in a Reply of its own.
class IReplyableIntent : public IBusinessIntent
{
public:
    virtual int handleReply(int code, const CloudIntent &intent)
    {
        Q_UNUSED(intent);
        return code;
    }
    virtual Reply *getReply() { return &reply; }
    virtual void updateReply(const Reply &other) { reply = other; }

protected:
    Reply reply;
};

Q_DECLARE_INTERFACE(IReplyableIntent, "IReplyableIntent")
