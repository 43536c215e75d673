// SPDX-License-Identifier: MIT
// Host contract: an intent handler that keeps its answer in a Reply.
#pragma once

#include "IBusinessIntent.h"
#include "Reply.h"

#include <QtPlugin>

/**
 * @brief An intent handler that leaves its answer in a Reply of its own.
 *
 * The service copies the handler's Reply (getReply()) into its own once
 * action() has returned. The order of the virtual operations, after those of
 * IBusinessIntent, and the data member are part of the host contract.
 */
class IReplyableIntent : public IBusinessIntent
{
public:
    /**
     * @brief Turns a status into the reply's texts.
     * @param code the status action() reached.
     * @param intent the intent being handled.
     * @return the status, by default @p code unchanged.
     */
    virtual int handleReply(int code, const CloudIntent &intent)
    {
        Q_UNUSED(intent);
        return code;
    }
    /// The handler's own Reply; valid while the handler lives.
    virtual Reply *getReply() { return &reply; }
    /// Copies all six fields of @p other into the handler's Reply.
    virtual void updateReply(const Reply &other) { reply = other; }

protected:
    /// The answer the handler fills while it handles a request.
    Reply reply;
};

Q_DECLARE_INTERFACE(IReplyableIntent, "IReplyableIntent")
