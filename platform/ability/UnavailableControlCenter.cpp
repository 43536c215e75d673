// SPDX-License-Identifier: MIT
#include "UnavailableControlCenter.h"

// Nothing is opened. The caller gets the code it would get from a backend that cannot answer now.
int UnavailableControlCenter::show()
{
    return ReplyCode::Unavailable;
}

// The module name is ignored; no name is checked for being known.
int UnavailableControlCenter::showModule(const QString &)
{
    return ReplyCode::Unavailable;
}

int UnavailableControlCenter::showModulePage(const QString &, const QString &)
{
    return ReplyCode::Unavailable;
}

// A default QString is null as well as empty, so both isNull() and isEmpty() hold for the caller.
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

// Both bounds are 0, so a caller that scales by max minus min gets an empty range.
double UnavailableControlCenter::getMaxBrightness()
{
    return 0.0;
}

double UnavailableControlCenter::getMinBrightness()
{
    return 0.0;
}

// The list passed in is neither cleared nor filled, so whatever it held before stays; only the
// return code tells of the failure.
int UnavailableControlCenter::getMonitorNames(QStringList &)
{
    return ReplyCode::Unavailable;
}

// The map is left as the caller passed it, with no monitors added or removed.
int UnavailableControlCenter::getBrightness(QMap<QString, double> &)
{
    return ReplyCode::Unavailable;
}

// The monitor name and level are ignored; no range check is made before the refusal.
int UnavailableControlCenter::setBrightness(const QString &, double)
{
    return ReplyCode::Unavailable;
}

// Same empty 0..0 range as the brightness bounds, for the microphone.
double UnavailableControlCenter::getMicMaxVolume()
{
    return 0.0;
}

double UnavailableControlCenter::getMicMinVolume()
{
    return 0.0;
}

// The out-parameter keeps its previous value; callers must look at the return code before using
// it.
int UnavailableControlCenter::getMicMute(bool &)
{
    return ReplyCode::Unavailable;
}

int UnavailableControlCenter::setMicMute(bool)
{
    return ReplyCode::Unavailable;
}

int UnavailableControlCenter::getMicVolume(double &)
{
    return ReplyCode::Unavailable;
}

int UnavailableControlCenter::setMicVolume(double)
{
    return ReplyCode::Unavailable;
}

// Speaker bounds are also 0 and 0, like the microphone's.
double UnavailableControlCenter::getSpkMaxVolume()
{
    return 0.0;
}

double UnavailableControlCenter::getSpkMinVolume()
{
    return 0.0;
}

// As with the microphone, mute is not written.
int UnavailableControlCenter::getSpkMute(bool &)
{
    return ReplyCode::Unavailable;
}

int UnavailableControlCenter::setSpkMute(bool)
{
    return ReplyCode::Unavailable;
}

int UnavailableControlCenter::getSpkVolume(double &)
{
    return ReplyCode::Unavailable;
}

int UnavailableControlCenter::setSpkVolume(double)
{
    return ReplyCode::Unavailable;
}

// The switch is not flipped and its state is not read.
int UnavailableControlCenter::switchPowerSaver(bool)
{
    return ReplyCode::Unavailable;
}

int UnavailableControlCenter::getPowerSaverEnable(bool &)
{
    return ReplyCode::Unavailable;
}

int UnavailableControlCenter::switchBluetooth(bool)
{
    return ReplyCode::Unavailable;
}

int UnavailableControlCenter::getBluetoothEnabled(bool &)
{
    return ReplyCode::Unavailable;
}

int UnavailableControlCenter::switchWIFI(bool)
{
    return ReplyCode::Unavailable;
}

int UnavailableControlCenter::getWIFIEnabled(bool &)
{
    return ReplyCode::Unavailable;
}

// Caps lock and natural scrolling have only setters here, and both give the same refusal.
int UnavailableControlCenter::switchCapsLocker(bool)
{
    return ReplyCode::Unavailable;
}

int UnavailableControlCenter::switchNaturalRolling(bool)
{
    return ReplyCode::Unavailable;
}
