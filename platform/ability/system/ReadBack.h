// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class ServiceDeadline;

// Reading a setting back after a change, until the service shows the change
// or the ability object's time is up: a switch says "done" only for a change
// the service shows.
//
// The first read is always asked, with a short deadline of its own
// (SystemStatus::ReadBackTimeoutMs) when less of the budget is left: a host
// stopped for a while right after the service took the change (heavy load, a
// paused virtual machine) finds the budget spent on waking, and the change
// is there all the same. Later reads, every pollMs, only while the budget
// lasts.
class ReadBack
{
public:
    // Asks the service once, waiting at most waitMs milliseconds: 0 with
    // `shown` telling whether the answer shows the change, or a status when
    // there is no usable answer.
    using Read = std::function<int(int waitMs, bool &shown)>;

    static constexpr int pollMs = 20;

    // True once a read shows the change.
    static bool confirmed(ServiceDeadline &deadline, const Read &read);
};
