// SPDX-License-Identifier: MIT
#pragma once

#include "ControlCenterAbility.h"
#include "ReplyCodes.h"

// Stands in for the system backend when its module cannot be loaded: every
// operation fails with ReplyCode::Unavailable (-2, try again later), texts
// are empty and levels 0.
class UnavailableControlCenter : public ControlCenterAbility
{
public:
    // The three display calls take their arguments only to match the interface.
    int show() override;
    int showModule(const QString &module) override;
    int showModulePage(const QString &module, const QString &page) override;

    // Descriptive texts, each a null QString.
    QString getCPU() override;
    QString getSystemVersion() override;
    QString getSystemType() override;
    QString getKernelVersion() override;
    QString getGraphicsCard() override;
    QString getNetworkCard() override;
    QString getRAM() override;
    QString getDisk() override;

    // The level bounds give a 0..0 range.
    double getMaxBrightness() override;
    double getMinBrightness() override;
    // Getters with an out-parameter leave it unchanged.
    int getMonitorNames(QStringList &names) override;
    int getBrightness(QMap<QString, double> &levels) override;
    int setBrightness(const QString &name, double level) override;

    double getMicMaxVolume() override;
    double getMicMinVolume() override;
    int getMicMute(bool &mute) override;
    int setMicMute(bool mute) override;
    int getMicVolume(double &volume) override;
    int setMicVolume(double volume) override;

    double getSpkMaxVolume() override;
    double getSpkMinVolume() override;
    int getSpkMute(bool &mute) override;
    int setSpkMute(bool mute) override;
    int getSpkVolume(double &volume) override;
    int setSpkVolume(double volume) override;

    // Each switch and its getter: nothing on the machine is changed or read.
    int switchPowerSaver(bool enable) override;
    int getPowerSaverEnable(bool &enabled) override;
    int switchBluetooth(bool enable) override;
    int getBluetoothEnabled(bool &enabled) override;
    int switchWIFI(bool enable) override;
    int getWIFIEnabled(bool &enabled) override;
    int switchCapsLocker(bool enable) override;
    int switchNaturalRolling(bool enable) override;
};
