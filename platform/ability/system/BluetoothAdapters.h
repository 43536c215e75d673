// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QString>

class ServiceDeadline;

// The Bluetooth adapters known to BlueZ, asked over the system bus with calls
// bounded by the ability object's deadline: the adapters are the objects
// BlueZ's object manager lists with org.bluez.Adapter1, switched through
// their "Powered" property. Nothing is kept between calls, so any thread may
// use it and what it reports is what BlueZ says now.
class BluetoothAdapters
{
public:
    explicit BluetoothAdapters(ServiceDeadline &deadline);

    // Whether any adapter is powered. 0 on success, ReplyCode::NoDevice
    // when there is no adapter (also when BlueZ is not running) and
    // ReplyCode::Unavailable when the bus or BlueZ gave no answer in time.
    int enabled(bool &enabled) const;

    // Powers the one adapter on or off. As enabled(), and
    // ReplyCode::SeveralDevices without a change when there are several
    // adapters, ReplyCode::AlreadyOn or AlreadyOff without a change when
    // the adapter is in that state, ReplyCode::Failed when BlueZ refused or
    // did not take the change in time (an adapter blocked by rfkill, say).
    int setEnabled(bool enable) const;

private:
    // The adapters BlueZ lists now, each object path with whether it is
    // powered: 0, or a status as enabled() returns it.
    int adapters(QMap<QString, bool> &found) const;
    int readPowered(const QString &path, bool &powered) const;

    ServiceDeadline &m_deadline;
};
