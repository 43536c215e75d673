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
    ControlCenterAbility();
    virtual ~ControlCenterAbility();

    ControlCenterAbility(const ControlCenterAbility &) = delete;
    ControlCenterAbility &operator=(const ControlCenterAbility &) = delete;

    // How many ability objects of any backend are alive in this process.
    static int liveObjects();

    virtual int show() = 0;
    virtual int showModule(const QString &module) = 0;
    virtual int showModulePage(const QString &module, const QString &page) = 0;

    virtual QString getCPU() = 0;
    virtual QString getSystemVersion() = 0;
    virtual QString getSystemType() = 0;
    virtual QString getKernelVersion() = 0;
    virtual QString getGraphicsCard() = 0;
    virtual QString getNetworkCard() = 0;
    virtual QString getRAM() = 0;
    virtual QString getDisk() = 0;

    virtual double getMaxBrightness() = 0;
    virtual double getMinBrightness() = 0;
    virtual int getMonitorNames(QStringList &names) = 0;
    virtual int getBrightness(QMap<QString, double> &levels) = 0;
    virtual int setBrightness(const QString &name, double level) = 0;

    virtual double getMicMaxVolume() = 0;
    virtual double getMicMinVolume() = 0;
    virtual int getMicMute(bool &mute) = 0;
    virtual int setMicMute(bool mute) = 0;
    virtual int getMicVolume(double &volume) = 0;
    virtual int setMicVolume(double volume) = 0;

    virtual double getSpkMaxVolume() = 0;
    virtual double getSpkMinVolume() = 0;
    virtual int getSpkMute(bool &mute) = 0;
    virtual int setSpkMute(bool mute) = 0;
    virtual int getSpkVolume(double &volume) = 0;
    virtual int setSpkVolume(double volume) = 0;

    virtual int switchPowerSaver(bool enable) = 0;
    virtual int getPowerSaverEnable(bool &enabled) = 0;
    virtual int switchBluetooth(bool enable) = 0;
    virtual int getBluetoothEnabled(bool &enabled) = 0;
    virtual int switchWIFI(bool enable) = 0;
    virtual int getWIFIEnabled(bool &enabled) = 0;
    virtual int switchCapsLocker(bool enable) = 0;
    virtual int switchNaturalRolling(bool enable) = 0;
};
