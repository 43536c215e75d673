// SPDX-License-Identifier: MIT
#pragma once

#include "DynamicRegisterIntentFactory.h"

// The plug-in's intent table: "SET", "QUERY" and "ADD".
class ControlCenterIntentFactory : public DynamicRegisterIntentFactory
{
    Q_OBJECT
public:
    // The process-wide factory, made on first use.
    static ControlCenterIntentFactory *instance();

private:
    ControlCenterIntentFactory();
};
