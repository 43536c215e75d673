// SPDX-License-Identifier: MIT
#include "SystemSettingsWatch.h"

#include "AmplificationWatch.h"
#include "BacklightWatch.h"
#include "BusConnection.h"
#include "SettingsWatcher.h"
#include "SystemLog.h"
#include "SystemControlCenter.h"
#include "SystemStatus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QVariantMap>

namespace {

const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString propertiesChanged = QStringLiteral("PropertiesChanged");

const QString networkService = QStringLiteral("org.freedesktop.NetworkManager");
const QString networkPath = QStringLiteral("/org/freedesktop/NetworkManager");

const QString bluezService = QStringLiteral("org.bluez");
const QString bluezAdapterInterface = QStringLiteral("org.bluez.Adapter1");
const QString objectManagerInterface = QStringLiteral("org.freedesktop.DBus.ObjectManager");

const struct {
    const char *service;
    const char *path;
} powerProfilesServices[] = {
    {"org.freedesktop.UPower.PowerProfiles", "/org/freedesktop/UPower/PowerProfiles"},
    {"net.hadess.PowerProfiles", "/net/hadess/PowerProfiles"},
};

QVariantMap mapOf(const QVariant &value)
{
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

// The names of the properties a PropertiesChanged signal reports (the
// standard one: interface, changed, invalidated; or a service's own, with
// only the changed map), and the interface when it says.
QStringList changedProperties(const QDBusMessage &message, QString &interface)
{
    const QList<QVariant> arguments = message.arguments();
    QStringList names;
    int mapAt = 0;
    if (!arguments.isEmpty() && arguments.first().userType() == QMetaType::QString) {
        interface = arguments.first().toString();
        mapAt = 1;
    } else {
        interface = message.interface();
    }
    if (arguments.size() > mapAt)
        names = mapOf(arguments.at(mapAt)).keys();
    if (arguments.size() > mapAt + 1)
        names += arguments.at(mapAt + 1).toStringList();
    return names;
}

} // namespace

SystemSettingsWatch::SystemSettingsWatch(Notify notify)
    : m_notify(notify)
{
}

SystemSettingsWatch::~SystemSettingsWatch()
{
    if (m_soundListener != 0)
        PulseAudioContext::instance().removeListener(m_soundListener);
}

void SystemSettingsWatch::watch(int settings)
{
    const int wanted = settings & ~m_watching;
    m_watching |= settings;

    if ((wanted & (SettingsWatcher::Speaker | SettingsWatcher::Microphone)) && m_soundListener == 0) {
        const Notify notify = m_notify;
        m_soundListener = PulseAudioContext::instance().addListener([notify](PulseAudioContext::Device device) {
            notify(device == PulseAudioContext::Device::Speaker ? SettingsWatcher::Speaker
                                                                : SettingsWatcher::Microphone);
        });
    }
    if ((wanted & SettingsWatcher::Speaker) && !m_amplification) {
        // The speaker's maximum is the backend's own setting.
        const Notify notify = m_notify;
        m_amplification = new AmplificationWatch(SystemControlCenter::settingsFilePath(),
                                                 [notify] { notify(SettingsWatcher::Speaker); }, this);
    }
    if (wanted & (SettingsWatcher::Wifi | SettingsWatcher::Bluetooth | SettingsWatcher::PowerSaver)) {
        // Right away when the bus is connected; else later, from the event
        // loop: this (the GUI) thread never waits for a bus. Nothing changed
        // meanwhile is lost: once listening, the settings are reported
        // changed.
        BusConnection::whenConnected(BusConnection::Bus::System, this, 0,
                                     [this, wanted](QDBusConnection bus) { watchSystemBus(bus, wanted); });
    }
    if (wanted & SettingsWatcher::Brightness)
        watchBacklight();
}

void SystemSettingsWatch::watchSystemBus(QDBusConnection bus, int wanted)
{
    if (wanted & SettingsWatcher::Wifi) {
        bus.connect(networkService, networkPath, propertiesInterface, propertiesChanged, this,
                    SLOT(networkPropertiesChanged(QDBusMessage)));
        // NetworkManager's own signal, which older versions send alone.
        bus.connect(networkService, networkPath, networkService, propertiesChanged, this,
                    SLOT(networkPropertiesChanged(QDBusMessage)));
    }
    if (wanted & SettingsWatcher::Bluetooth) {
        // Any object: adapters have paths of their own (/org/bluez/hci0, ...).
        bus.connect(bluezService, QString(), propertiesInterface, propertiesChanged, this,
                    SLOT(bluetoothChanged(QDBusMessage)));
        for (const QString &signal : {QStringLiteral("InterfacesAdded"), QStringLiteral("InterfacesRemoved")})
            bus.connect(bluezService, QStringLiteral("/"), objectManagerInterface, signal, this,
                        SLOT(bluetoothChanged(QDBusMessage)));
    }
    if (wanted & SettingsWatcher::PowerSaver) {
        for (const auto &service : powerProfilesServices)
            bus.connect(QLatin1String(service.service), QLatin1String(service.path), propertiesInterface,
                        propertiesChanged, this, SLOT(powerProfilesChanged(QDBusMessage)));
    }
    watchOwners(bus, wanted);

    // The match rules above reach the bus daemon without being waited for.
    // It handles one connection's messages in order: once it has answered a
    // call sent after them, every later change is heard. A change made in
    // between may have been missed, so the watchers are told to read again.
    const int onBus = wanted & (SettingsWatcher::Wifi | SettingsWatcher::Bluetooth | SettingsWatcher::PowerSaver);
    const QDBusMessage getId = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
    auto *listening = new QDBusPendingCallWatcher(bus.asyncCall(getId, SystemStatus::ServiceTimeoutMs), this);
    connect(listening, &QDBusPendingCallWatcher::finished, this, [this, onBus](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        m_notify(onBus);
    });
}

void SystemSettingsWatch::watchOwners(QDBusConnection bus, int wanted)
{
    // A service that starts, stops or is replaced (restarted, or another
    // daemon taking its name) may come in another state, and says nothing
    // about it on its own: its setting is read again.
    if (!m_owners) {
        m_owners = new QDBusServiceWatcher(QString(), bus, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_owners, &QDBusServiceWatcher::serviceOwnerChanged, this, &SystemSettingsWatch::ownerChanged);
    }
    QStringList names;
    if (wanted & SettingsWatcher::Wifi)
        names << networkService;
    if (wanted & SettingsWatcher::Bluetooth)
        names << bluezService;
    if (wanted & SettingsWatcher::PowerSaver) {
        for (const auto &service : powerProfilesServices)
            names << QLatin1String(service.service);
    }
    for (const QString &name : qAsConst(names))
        m_owners->addWatchedService(name);
}

void SystemSettingsWatch::ownerChanged(const QString &name)
{
    if (name == networkService) {
        m_notify(SettingsWatcher::Wifi);
    } else if (name == bluezService) {
        m_notify(SettingsWatcher::Bluetooth);
    } else {
        m_notify(SettingsWatcher::PowerSaver);
    }
}

void SystemSettingsWatch::networkPropertiesChanged(const QDBusMessage &message)
{
    QString interface;
    const QStringList names = changedProperties(message, interface);
    if (interface != networkService)
        return;
    for (const QString &name : names) {
        // The radio switch, the hardware switch, or the devices (a Wi-Fi
        // card plugged in or out).
        if (name.startsWith(QLatin1String("Wireless")) || name == QLatin1String("Devices")) {
            m_notify(SettingsWatcher::Wifi);
            return;
        }
    }
}

void SystemSettingsWatch::bluetoothChanged(const QDBusMessage &message)
{
    if (message.member() != propertiesChanged) {
        // An object came or went: perhaps an adapter.
        m_notify(SettingsWatcher::Bluetooth);
        return;
    }
    QString interface;
    const QStringList names = changedProperties(message, interface);
    if (interface == bluezAdapterInterface && names.contains(QStringLiteral("Powered")))
        m_notify(SettingsWatcher::Bluetooth);
}

void SystemSettingsWatch::powerProfilesChanged(const QDBusMessage &message)
{
    QString interface;
    if (changedProperties(message, interface).contains(QStringLiteral("ActiveProfile")))
        m_notify(SettingsWatcher::PowerSaver);
}

void SystemSettingsWatch::watchBacklight()
{
    if (m_backlight)
        return;
    m_backlight = new BacklightWatch(this);
    connect(m_backlight, &BacklightWatch::changed, this, &SystemSettingsWatch::backlightChanged);
}

void SystemSettingsWatch::backlightChanged()
{
    m_notify(SettingsWatcher::Brightness);
}
