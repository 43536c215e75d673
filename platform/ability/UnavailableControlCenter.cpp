// SPDX-License-Identifier: MIT
#include "UnavailableControlCenter.h"

int UnavailableControlCenter::show()
{
    return unavailable;
}

int UnavailableControlCenter::showModule(const QString &)
{
    return unavailable;
}

int UnavailableControlCenter::showModulePage(const QString &, const QString &)
{
    return unavailable;
}

QString UnavailableControlCenter::getCPU()
{
    return QString();
}

QString UnavailableControlCenter::getSystemVersion()
{
    return QString();
}

QString UnavailableControlCenter::getSystemType()
{
    return QString();
}

QString UnavailableControlCenter::getKernelVersion()
{
    return QString();
}

QString UnavailableControlCenter::getGraphicsCard()
{
    return QString();
}

QString UnavailableControlCenter::getNetworkCard()
{
    return QString();
}

QString UnavailableControlCenter::getRAM()
{
    return QString();
}

QString UnavailableControlCenter::getDisk()
{
    return QString();
}

double UnavailableControlCenter::getMaxBrightness()
{
    return 0.0;
}

double UnavailableControlCenter::getMinBrightness()
{
    return 0.0;
}

int UnavailableControlCenter::getMonitorNames(QStringList &)
{
    return unavailable;
}

int UnavailableControlCenter::getBrightness(QMap<QString, double> &)
{
    return unavailable;
}

int UnavailableControlCenter::setBrightness(const QString &, double)
{
    return unavailable;
}

double UnavailableControlCenter::getMicMaxVolume()
{
    return 0.0;
}

double UnavailableControlCenter::getMicMinVolume()
{
    return 0.0;
}

int UnavailableControlCenter::getMicMute(bool &)
{
    return unavailable;
}

int UnavailableControlCenter::setMicMute(bool)
{
    return unavailable;
}

int UnavailableControlCenter::getMicVolume(double &)
{
    return unavailable;
}

int UnavailableControlCenter::setMicVolume(double)
{
    return unavailable;
}

double UnavailableControlCenter::getSpkMaxVolume()
{
    return 0.0;
}

double UnavailableControlCenter::getSpkMinVolume()
{
    return 0.0;
}

int UnavailableControlCenter::getSpkMute(bool &)
{
    return unavailable;
}

int UnavailableControlCenter::setSpkMute(bool)
{
    return unavailable;
}

int UnavailableControlCenter::getSpkVolume(double &)
{
    return unavailable;
}

int UnavailableControlCenter::setSpkVolume(double)
{
    return unavailable;
}

int UnavailableControlCenter::switchPowerSaver(bool)
{
    return unavailable;
}

int UnavailableControlCenter::getPowerSaverEnable(bool &)
{
    return unavailable;
}

int UnavailableControlCenter::switchBluetooth(bool)
{
    return unavailable;
}

int UnavailableControlCenter::getBluetoothEnabled(bool &)
{
    return unavailable;
}

int UnavailableControlCenter::switchWIFI(bool)
{
    return unavailable;
}

int UnavailableControlCenter::getWIFIEnabled(bool &)
{
    return unavailable;
}

int UnavailableControlCenter::switchCapsLocker(bool)
{
    return unavailable;
}

int UnavailableControlCenter::switchNaturalRolling(bool)
{
    return unavailable;
}
