#pragma once

// The global Wi-Fi switch of NetworkManager.
class WirelessSwitch
{
public:
    // Both return 0 on success, SystemStatus::Unavailable when NetworkManager
    // is not running, SystemStatus::NoDevice when it has no Wi-Fi device and
    // SystemStatus::Failed when a change was not confirmed in time (for
    // example because it was not authorized).
    int enabled(bool &enabled) const;
    int setEnabled(bool enable) const;

private:
    int usable() const;
};
