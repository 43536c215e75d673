// SPDX-License-Identifier: MIT
#include "ControlCenterAbility.h"

#include <atomic>

namespace {
// Atomic, so objects made and deleted on different threads keep the count exact.
std::atomic<int> liveCount{0};
}

ControlCenterAbility::ControlCenterAbility()
{
    ++liveCount;
}

ControlCenterAbility::~ControlCenterAbility()
{
    --liveCount;
}

int ControlCenterAbility::liveObjects()
{
    return liveCount.load();
}
