// SPDX-License-Identifier: MIT
#pragma once

#include "ControlCenterPlugin.h"

class IService;

// The plug-in as a host holds it, with the settle pause off.
class Host
{
public:
    Host();
    ~Host();
    Host(const Host &) = delete;
    Host &operator=(const Host &) = delete;

    ControlCenterPlugin plugin;
    IService *service = nullptr;
};

// The simulated backend's state of this process back to its defaults.
void resetSimulatedState();
