#pragma once

class ServiceDeadline;

// The Bluetooth adapters known to BlueZ, through BluezQt. Each call loads a
// manager of its own on the calling thread and deletes it before returning,
// so no BluezQt object is ever shared between threads or outlives the call.
class BluetoothAdapters
{
public:
    explicit BluetoothAdapters(ServiceDeadline &deadline);

    // Whether any adapter is powered. 0 on success, SystemStatus::NoDevice
    // when there is no adapter (also when BlueZ is not running) and
    // SystemStatus::Unavailable when the bus or BlueZ gave no answer in time.
    int enabled(bool &enabled) const;

    // Powers the one adapter on or off. As enabled(), and
    // SystemStatus::SeveralDevices without a change when there are several
    // adapters, SystemStatus::AlreadyOn or AlreadyOff without a change when
    // the adapter is in that state, SystemStatus::Failed when BlueZ refused.
    int setEnabled(bool enable) const;

private:
    ServiceDeadline &m_deadline;
};
