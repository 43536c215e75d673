// SPDX-License-Identifier: MIT
#pragma once

#include "ReplyCodes.h"
#include "VestraAbilityExport.h"

#include <QMap>
#include <QString>
#include <QStringList>

// Reads and changes the desktop settings the control center deals with.
//
// Made by VestraAbilityManager::createControlCenter() and owned by the caller,
// who deletes it after one use. Every int result is a status: 0 is success;
// -9999..-1 is a generic failure; ReplyCode::NoDevice (-10602) means the
// setting or device does not exist, ReplyCode::SeveralDevices (-10603) that
// there are several devices and the user has to choose,
// ReplyCode::NotSupported (-10610) that a module is not known and
// ReplyCode::NotFound (-10612) that no settings application or page is there
// (ReplyCodes.h). Out values are written only on success. Levels are fractions
// where 1.0 is 100 %.
class VESTRA_ABILITY_EXPORT ControlCenterAbility
{
public:
    // Counts the object among liveObjects().
    ControlCenterAbility();
    // Destroys the object; each is deleted after one use.
    virtual ~ControlCenterAbility();

    // Not copyable.
    ControlCenterAbility(const ControlCenterAbility &) = delete;
    // Not assignable.
    ControlCenterAbility &operator=(const ControlCenterAbility &) = delete;

    // How many ability objects of any backend are alive in this process.
    static int liveObjects();

    // Opens the settings application's main window.
    virtual int show() = 0;
    // Opens the settings application at `module`; ReplyCode::NotSupported
    // (-10610) for a module it does not know.
    virtual int showModule(const QString &module) = 0;
    // Opens `page` of `module`; ReplyCode::NotFound (-10612) when there is
    // no settings application or no such page.
    virtual int showModulePage(const QString &module, const QString &page) = 0;

    // The processor, as a text to show; empty when unknown.
    virtual QString getCPU() = 0;
    // The system's name and version.
    virtual QString getSystemVersion() = 0;
    // The system type, such as "64位".
    virtual QString getSystemType() = 0;
    // The kernel version.
    virtual QString getKernelVersion() = 0;
    // The graphics card.
    virtual QString getGraphicsCard() = 0;
    // The network card.
    virtual QString getNetworkCard() = 0;
    // The memory size.
    virtual QString getRAM() = 0;
    // The disk size.
    virtual QString getDisk() = 0;

    // The highest brightness level.
    virtual double getMaxBrightness() = 0;
    // The lowest brightness level.
    virtual double getMinBrightness() = 0;
    // The names of the monitors whose brightness can be set.
    virtual int getMonitorNames(QStringList &names) = 0;
    // The brightness level of each monitor, by name.
    virtual int getBrightness(QMap<QString, double> &levels) = 0;
    // Sets the brightness of the monitor `name`.
    virtual int setBrightness(const QString &name, double level) = 0;

    // The microphone's highest volume.
    virtual double getMicMaxVolume() = 0;
    // The microphone's lowest volume.
    virtual double getMicMinVolume() = 0;
    // Whether the microphone is muted.
    virtual int getMicMute(bool &mute) = 0;
    // Mutes or unmutes the microphone.
    virtual int setMicMute(bool mute) = 0;
    // The microphone's volume.
    virtual int getMicVolume(double &volume) = 0;
    // Sets the microphone's volume.
    virtual int setMicVolume(double volume) = 0;

    // The speaker's highest volume; above 1.0 with amplification.
    virtual double getSpkMaxVolume() = 0;
    // The speaker's lowest volume.
    virtual double getSpkMinVolume() = 0;
    // Whether the speaker is muted.
    virtual int getSpkMute(bool &mute) = 0;
    // Mutes or unmutes the speaker.
    virtual int setSpkMute(bool mute) = 0;
    // The speaker's volume.
    virtual int getSpkVolume(double &volume) = 0;
    // Sets the speaker's volume.
    virtual int setSpkVolume(double volume) = 0;

    // Switches the power saver on or off.
    virtual int switchPowerSaver(bool enable) = 0;
    // Whether the power saver is on; ReplyCode::NoDevice when there is none.
    virtual int getPowerSaverEnable(bool &enabled) = 0;
    // Switches Bluetooth on or off; ReplyCode::SeveralDevices with several adapters.
    virtual int switchBluetooth(bool enable) = 0;
    // Whether Bluetooth is on.
    virtual int getBluetoothEnabled(bool &enabled) = 0;
    // Switches Wi-Fi on or off; ReplyCode::SeveralDevices with several devices.
    virtual int switchWIFI(bool enable) = 0;
    // Whether Wi-Fi is on.
    virtual int getWIFIEnabled(bool &enabled) = 0;
    // Switches caps lock on or off.
    virtual int switchCapsLocker(bool enable) = 0;
    // Switches natural scrolling on or off.
    virtual int switchNaturalRolling(bool enable) = 0;
};
