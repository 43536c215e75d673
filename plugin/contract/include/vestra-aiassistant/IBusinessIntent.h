// SPDX-License-Identifier: MIT
// Host contract: the interface of one intent handler.
#pragma once

class CloudIntent;

/**
 * @brief A handler for one parsed intent of a request.
 *
 * A service creates one handler per request, calls action() once and
 * destroys it before the request ends. Hosts never see a handler; the type is
 * part of the contract because its virtual table is.
 *
 * The order of the virtual operations is part of the host contract.
 */
class IBusinessIntent
{
public:
    /// Destroys the handler.
    virtual ~IBusinessIntent() = default;
    /**
     * @brief Carries out the intent.
     * @param intent the parsed intent: its name and its slots.
     * @return the handler's status; -24 means the phrasing was not understood.
     */
    virtual int action(const CloudIntent &intent) = 0;
};
