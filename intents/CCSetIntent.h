// SPDX-License-Identifier: MIT
#pragma once

#include "CloudIntent.h"
#include "IReplyableIntent.h"

#include <QObject>
#include <QStringList>

class ControlCenterAbility;

// Carries out one SET intent: changes a setting or opens its page.
class CCSetIntent : public QObject, public IReplyableIntent
{
    Q_OBJECT
    Q_INTERFACES(IReplyableIntent)
public:
    CCSetIntent();

    // The intent name this handler is registered under.
    static QString intentName() { return QStringLiteral("SET"); }

    // Pause at the end of action(), in microseconds. Only tests and
    // benchmarks change it; the product keeps 200 ms.
    static unsigned long settleDelayMicroseconds;

    int action(const CloudIntent &intent) override;
    virtual int handleSet(const CloudIntent &intent, QString &actionType, QString &actionPageMapId);
    virtual QString bindDeviceObject(const QString &device, const QString &object);
    virtual QStringList splitDeviceObject(const QString &key);
    virtual QStringList splitModulePage(const QString &value);
    virtual int showControlCenter(const CloudIntent &intent);
    virtual int showControlCenterModulePage(const CloudIntent &intent);
    virtual int handleShowControlCenterReply(int code, const CloudIntent &intent);
    virtual bool isEqual(double a, double b);
    virtual int calculate(const CloudIntent &intent, double &value, double max, double min);
    virtual int handleScreen(const CloudIntent &intent);
    virtual int handleMicrophone(const CloudIntent &intent);
    virtual int handleSpeakerVolume(const CloudIntent &intent);
    virtual int handlPowerSaver(const CloudIntent &intent);
    virtual int handleBluetooth(const CloudIntent &intent);
    virtual int handleWIFI(const CloudIntent &intent);
    virtual int handleCapsLocker(const CloudIntent &intent);
    virtual int handleNaturalRolling(const CloudIntent &intent);
    virtual int handleOnOffReply(int code, const CloudIntent &intent);
    virtual int handleDeviceRangeReply(int code, const CloudIntent &intent);
    virtual int handleDevicePropertyReply(int code, const CloudIntent &intent);
    virtual int handleManualModeReply(int code, const CloudIntent &intent);
    int handleReply(int code, const CloudIntent &intent) override;

    // Opens the page mapped for a complete mapping key.
    static int showControlCenterModulePage(QString key);

    double ratioFactor = 0.01;
    double percentFactor = 100.0;
    double epsilon = 1e-5;
    int maxPercent = 0;
    int minPercent = 0;

private:
    // The operations through which one volume device is read and changed.
    struct VolumeDevice
    {
        double (ControlCenterAbility::*maxVolume)();
        double (ControlCenterAbility::*minVolume)();
        int (ControlCenterAbility::*getVolume)(double &);
        int (ControlCenterAbility::*setVolume)(double);
        int (ControlCenterAbility::*getMute)(bool &);
        int (ControlCenterAbility::*setMute)(bool);
    };

    // Reads "insType" as on (true) or off (false); false when it is neither.
    bool readSwitchState(const CloudIntent &intent, bool &enable);
    // Raises, lowers, sets, mutes or unmutes one volume device.
    int adjustVolume(const CloudIntent &intent, const VolumeDevice &device);
    // After a status of several devices, opens the target's page so that the
    // user can choose there; a page that does not open gives its own status.
    int openPageForSeveralDevices(int status, const CloudIntent &intent);

    // Wi-Fi or Bluetooth was switched, but the page that follows the switch
    // did not open: the request is carried out, without a card.
    bool switchedWithoutPage = false;
};
