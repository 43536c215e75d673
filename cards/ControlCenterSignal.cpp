// SPDX-License-Identifier: MIT
#include "ControlCenterSignal.h"

ControlCenterSignal *ControlCenterSignal::getInstance()
{
    // Built on the first call; C++11 makes this initialization thread-safe.
    static ControlCenterSignal relay;
    return &relay;
}
