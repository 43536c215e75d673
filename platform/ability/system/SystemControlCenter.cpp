// SPDX-License-Identifier: MIT
#include "SystemControlCenter.h"

#include "AmplificationSetting.h"
#include "Backlight.h"
#include "BluetoothAdapters.h"
#include "CapsLock.h"
#include "KeptStateReads.h"
#include "NaturalScrolling.h"
#include "PowerProfiles.h"
#include "PulseAudioContext.h"
#include "SettingsLauncher.h"
#include "SystemInformation.h"
#include "SystemStatus.h"
#include "WirelessSwitch.h"

#include <QStandardPaths>

#include <cmath>

namespace {

// Volumes are fractions of the device's full level: 1.0 is 100 %, and 1.5 lets the speaker reach
// 150 % when amplification is enabled.
constexpr double normalVolume = 1.0;
constexpr double amplifiedVolume = 1.5;

// Asked on every call, so getSpkMaxVolume and setSpkVolume follow the settings file as it stands
// at that moment.
bool speakerAmplified()
{
    return AmplificationSetting::instance().enabled(SystemControlCenter::settingsFilePath());
}

// A level not below the device's minimum; NaN stays NaN and is refused
// later. The sound connection keeps it within the maximum (a level another
// program set above the maximum may only go down).
double boundedBelow(double volume, double minimum)
{
    // Without the isnan test, qMax(0.0, NaN) would return the minimum, because any comparison with
    // NaN is false, and a bad level would silently become 0; for example -0.2 becomes 0.0 and 0.7
    // stays 0.7.
    return std::isnan(volume) ? volume : qMax(minimum, volume);
}

// The one sound connection of the process, shared by every SystemControlCenter object and thread.
PulseAudioContext &sound()
{
    return PulseAudioContext::instance();
}

} // namespace

SystemControlCenter::SystemControlCenter() = default;

SystemControlCenter::~SystemControlCenter() = default;

// Static, so speakerAmplified and SystemSettingsWatch can find the file without an object.
QString SystemControlCenter::settingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/vestra/system-ability.conf");
}

int SystemControlCenter::show()
{
    // The Operation guard lasts until the call returns, so the launcher's waits count against this
    // object's shared service time budget.
    const ServiceDeadline::Operation operation(m_deadline);
    return SettingsLauncher(m_deadline).show();
}

int SystemControlCenter::showModule(const QString &module)
{
    const ServiceDeadline::Operation operation(m_deadline);
    return SettingsLauncher(m_deadline).showModule(module);
}

int SystemControlCenter::showModulePage(const QString &module, const QString &page)
{
    const ServiceDeadline::Operation operation(m_deadline);
    return SettingsLauncher(m_deadline).showModulePage(module, page);
}

QString SystemControlCenter::getCPU()
{
    // A fresh SystemInformation reads from the root "/" on each call; nothing is cached between
    // calls.
    return SystemInformation().processor();
}

QString SystemControlCenter::getSystemVersion()
{
    return SystemInformation().systemVersion();
}

QString SystemControlCenter::getSystemType()
{
    return SystemInformation::systemType();
}

QString SystemControlCenter::getKernelVersion()
{
    return SystemInformation::kernelVersion();
}

QString SystemControlCenter::getGraphicsCard()
{
    return {};
}

QString SystemControlCenter::getNetworkCard()
{
    return {};
}

QString SystemControlCenter::getRAM()
{
    return SystemInformation().memory();
}

QString SystemControlCenter::getDisk()
{
    return SystemInformation().disk();
}

double SystemControlCenter::getMaxBrightness()
{
    return Backlight::maximumLevel;
}

double SystemControlCenter::getMinBrightness()
{
    return Backlight::minimumLevel;
}

int SystemControlCenter::getMonitorNames(QStringList &names)
{
    // Ok is returned whatever Backlight finds, an empty list included.
    names = Backlight().names();
    return ReplyCode::Ok;
}

int SystemControlCenter::getBrightness(QMap<QString, double> &levels)
{
    // Backlight fills `levels` by monitor name and its reply code is passed through unchanged.
    return Backlight().levels(levels);
}

int SystemControlCenter::setBrightness(const QString &name, double level)
{
    const ServiceDeadline::Operation operation(m_deadline);
    // The deadline bounds the time spent waiting on the services that apply the level.
    return Backlight().setLevel(name, level, m_deadline);
}

double SystemControlCenter::getMicMaxVolume()
{
    // The microphone is never amplified, so its maximum stays at 1.0 whatever the settings file
    // says.
    return normalVolume;
}

double SystemControlCenter::getMicMinVolume()
{
    return 0.0;
}

int SystemControlCenter::getMicMute(bool &mute)
{
    // Kept reads are checked before the Operation guard is made, so an answer from the state the
    // sound connection keeps waits on no service and uses none of the time budget.
    if (KeptStateReads::active())
        return sound().keptMute(PulseAudioContext::Device::Microphone, mute);
    const ServiceDeadline::Operation operation(m_deadline);
    // m_sound records which devices the server has answered this object about, and it is passed to
    // every sound call of this object.
    return sound().mute(PulseAudioContext::Device::Microphone, mute, m_sound, m_deadline.deadline());
}

int SystemControlCenter::setMicMute(bool mute)
{
    const ServiceDeadline::Operation operation(m_deadline);
    return sound().setMute(PulseAudioContext::Device::Microphone, mute, m_sound, m_deadline.deadline());
}

int SystemControlCenter::getMicVolume(double &volume)
{
    if (KeptStateReads::active())
        return sound().keptVolume(PulseAudioContext::Device::Microphone, volume);
    const ServiceDeadline::Operation operation(m_deadline);
    return sound().volume(PulseAudioContext::Device::Microphone, volume, m_sound, m_deadline.deadline());
}

int SystemControlCenter::setMicVolume(double volume)
{
    const ServiceDeadline::Operation operation(m_deadline);
    // Only the lower bound is applied here; the maximum is handed to the sound connection, which
    // limits the level. For example, 1.3 is sent unchanged together with maximum 1.0.
    const double maximum = getMicMaxVolume();
    return sound().setVolume(PulseAudioContext::Device::Microphone, boundedBelow(volume, getMicMinVolume()),
                             maximum, m_sound, m_deadline.deadline());
}

double SystemControlCenter::getSpkMaxVolume()
{
    // With amplification=true in the settings file the maximum is 1.5, otherwise 1.0.
    return speakerAmplified() ? amplifiedVolume : normalVolume;
}

double SystemControlCenter::getSpkMinVolume()
{
    return 0.0;
}

int SystemControlCenter::getSpkMute(bool &mute)
{
    if (KeptStateReads::active())
        return sound().keptMute(PulseAudioContext::Device::Speaker, mute);
    const ServiceDeadline::Operation operation(m_deadline);
    return sound().mute(PulseAudioContext::Device::Speaker, mute, m_sound, m_deadline.deadline());
}

int SystemControlCenter::setSpkMute(bool mute)
{
    const ServiceDeadline::Operation operation(m_deadline);
    return sound().setMute(PulseAudioContext::Device::Speaker, mute, m_sound, m_deadline.deadline());
}

int SystemControlCenter::getSpkVolume(double &volume)
{
    if (KeptStateReads::active())
        return sound().keptVolume(PulseAudioContext::Device::Speaker, volume);
    const ServiceDeadline::Operation operation(m_deadline);
    return sound().volume(PulseAudioContext::Device::Speaker, volume, m_sound, m_deadline.deadline());
}

int SystemControlCenter::setSpkVolume(double volume)
{
    const ServiceDeadline::Operation operation(m_deadline);
    // The maximum is read once, before the call; setSpkVolume(-0.5) sends 0.0 with a maximum of
    // 1.0, or 1.5 when amplified.
    const double maximum = getSpkMaxVolume();
    return sound().setVolume(PulseAudioContext::Device::Speaker, boundedBelow(volume, getSpkMinVolume()),
                             maximum, m_sound, m_deadline.deadline());
}

int SystemControlCenter::switchPowerSaver(bool enable)
{
    const ServiceDeadline::Operation operation(m_deadline);
    // Each call builds its own PowerProfiles, which is bound to this object's deadline.
    return PowerProfiles(m_deadline).setPowerSaver(enable);
}

int SystemControlCenter::getPowerSaverEnable(bool &enabled)
{
    const ServiceDeadline::Operation operation(m_deadline);
    return PowerProfiles(m_deadline).powerSaverEnabled(enabled);
}

int SystemControlCenter::switchBluetooth(bool enable)
{
    const ServiceDeadline::Operation operation(m_deadline);
    return BluetoothAdapters(m_deadline).setEnabled(enable);
}

int SystemControlCenter::getBluetoothEnabled(bool &enabled)
{
    const ServiceDeadline::Operation operation(m_deadline);
    return BluetoothAdapters(m_deadline).enabled(enabled);
}

int SystemControlCenter::switchWIFI(bool enable)
{
    const ServiceDeadline::Operation operation(m_deadline);
    return WirelessSwitch(m_deadline).setEnabled(enable);
}

int SystemControlCenter::getWIFIEnabled(bool &enabled)
{
    const ServiceDeadline::Operation operation(m_deadline);
    return WirelessSwitch(m_deadline).enabled(enabled);
}

int SystemControlCenter::switchCapsLocker(bool enable)
{
    // Unlike the other switches, CapsLock gets neither the deadline nor an Operation guard.
    return CapsLock().setLocked(enable);
}

int SystemControlCenter::switchNaturalRolling(bool enable)
{
    const ServiceDeadline::Operation operation(m_deadline);
    return NaturalScrolling(m_deadline).setEnabled(enable);
}
