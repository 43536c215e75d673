// SPDX-License-Identifier: MIT
#pragma once

#include "ControlCenterAbility.h"
#include "PulseAudioContext.h"
#include "ServiceDeadline.h"

// The settings of the running desktop, reached through its standard services:
// the sound server (PulseAudio or PipeWire), sysfs and logind for the
// backlight, NetworkManager, BlueZ, power-profiles-daemon, XKB, GSettings and
// the desktop's settings application.
//
// Each object is cheap: connections that are worth keeping (the sound
// server's, the buses) are shared by the whole process and may be used by
// several threads at once; everything else is made for one call on the
// calling thread. All operations of one object together wait at most
// SystemStatus::ServiceTimeoutMs for services (ServiceDeadline).
//
// Settings of the backend itself are read from the group [audio] of
// vestra/system-ability.conf in the user's configuration directory
// ($XDG_CONFIG_HOME, default ~/.config): amplification=true allows the
// speaker up to 150 %. The file is read once and again whenever it has
// changed.
class SystemControlCenter : public ControlCenterAbility
{
public:
    SystemControlCenter();
    ~SystemControlCenter() override;

    int show() override;
    int showModule(const QString &module) override;
    int showModulePage(const QString &module, const QString &page) override;

    QString getCPU() override;
    QString getSystemVersion() override;
    QString getSystemType() override;
    QString getKernelVersion() override;
    QString getGraphicsCard() override;
    QString getNetworkCard() override;
    QString getRAM() override;
    QString getDisk() override;

    double getMaxBrightness() override;
    double getMinBrightness() override;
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

    int switchPowerSaver(bool enable) override;
    int getPowerSaverEnable(bool &enabled) override;
    int switchBluetooth(bool enable) override;
    int getBluetoothEnabled(bool &enabled) override;
    int switchWIFI(bool enable) override;
    int getWIFIEnabled(bool &enabled) override;
    int switchCapsLocker(bool enable) override;
    int switchNaturalRolling(bool enable) override;

    // The file holding the settings of the backend itself.
    static QString settingsFilePath();

private:
    ServiceDeadline m_deadline;
    // Which devices the sound server has answered this object about.
    PulseAudioContext::Session m_sound;
};
