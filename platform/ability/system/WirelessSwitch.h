// SPDX-License-Identifier: MIT
#pragma once

class ServiceDeadline;

// The global Wi-Fi switch of NetworkManager, asked over the system bus with
// calls bounded by the ability object's deadline. Nothing is cached between
// calls, so any thread may use it and what it reports is what the daemon
// says now.
class WirelessSwitch
{
public:
    explicit WirelessSwitch(ServiceDeadline &deadline);

    // Both return 0 on success, ReplyCode::Unavailable when NetworkManager
    // is not running or did not answer in time, ReplyCode::NoDevice when it
    // has no Wi-Fi device. setEnabled() returns ReplyCode::AlreadyOn or
    // AlreadyOff without a change when Wi-Fi is in that state already, and
    // ReplyCode::Failed when the daemon refused or did not take the change
    // in time (for example because it was not authorized).
    int enabled(bool &enabled) const;
    int setEnabled(bool enable) const;

private:
    int usable() const;
    int readEnabled(bool &enabled) const;

    ServiceDeadline &m_deadline;
};
