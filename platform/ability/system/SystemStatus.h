// SPDX-License-Identifier: MIT
#pragma once

#include "ReplyCodes.h"

// Limits and helpers shared by the services behind the system backend (the
// statuses they answer are those of ReplyCodes.h).
namespace SystemStatus {

// The longest one ability object waits for services, all its operations
// together, in milliseconds (see ServiceDeadline).
constexpr int ServiceTimeoutMs = 1000;

// The status of a switch that found the setting in the requested state.
constexpr int alreadyIn(bool enabled)
{
    return enabled ? ReplyCode::AlreadyOn : ReplyCode::AlreadyOff;
}

} // namespace SystemStatus
