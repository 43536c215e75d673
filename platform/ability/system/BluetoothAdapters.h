#pragma once

// The Bluetooth adapters known to BlueZ.
class BluetoothAdapters
{
public:
    // Whether any adapter is powered. 0 on success, SystemStatus::NoDevice
    // when there is no adapter (also when BlueZ is not running) and
    // SystemStatus::Unavailable when BlueZ gave no answer in time.
    int enabled(bool &enabled) const;

    // Powers the one adapter on or off. As enabled(), and
    // SystemStatus::SeveralDevices without a change when there are several
    // adapters, SystemStatus::Failed when BlueZ refused.
    int setEnabled(bool enable) const;
};
