// SPDX-License-Identifier: MIT
#pragma once

class CloudIntent;

// A handler for one parsed intent. The order of the virtual operations is part
// of the host contract.
class IBusinessIntent
{
public:
    virtual ~IBusinessIntent() = default;
    // Carries out the intent; -24 means the phrasing was not understood.
    virtual int action(const CloudIntent &intent) = 0;
};
