// SPDX-License-Identifier: MIT
#pragma once

// Statuses and limits shared by the services behind the system backend.
namespace SystemStatus {

constexpr int Ok = 0;
// The service refused the request or did not confirm the change.
constexpr int Failed = -1;
// The service is not running or gave no answer in time.
constexpr int Unavailable = -2;
// No device or setting of this kind on this system.
constexpr int NoDevice = -10602;
// Several devices of this kind: the user has to choose one by hand.
constexpr int SeveralDevices = -10603;
// A switch asked for the state it already has; nothing was written.
constexpr int AlreadyOn = -10605;
constexpr int AlreadyOff = -10606;
// The settings application has no page for this module.
constexpr int UnknownModule = -10610;
// No settings application, or the setting does not exist here.
constexpr int NotFound = -10612;

// The longest one ability object waits for services, all its operations
// together, in milliseconds (see ServiceDeadline).
constexpr int ServiceTimeoutMs = 1000;
// How long the first read that checks a change may wait when the budget
// above is spent (see ReadBack): a host that was stopped for a moment (a
// paused virtual machine, a closed lid, heavy load) right after the service
// took the change still hears of it.
constexpr int ReadBackTimeoutMs = 250;

// The status of a switch that found the setting in the requested state.
constexpr int alreadyIn(bool enabled)
{
    return enabled ? AlreadyOn : AlreadyOff;
}

} // namespace SystemStatus
