#include "WirelessSwitch.h"

#include "EventWait.h"
#include "SystemLog.h"
#include "SystemStatus.h"

#include <NetworkManagerQt/Device>
#include <NetworkManagerQt/Manager>

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <algorithm>

namespace {
const QString networkManagerService = QStringLiteral("org.freedesktop.NetworkManager");
}

// NetworkManagerQt keeps a copy of the daemon's state that the event loop
// brings up to date; the daemon is asked directly whether it runs at all.
int WirelessSwitch::usable() const
{
    QDBusConnectionInterface *bus = QDBusConnection::systemBus().interface();
    if (!bus || !bus->isServiceRegistered(networkManagerService)) {
        qCWarning(lcSystemAbility) << "NetworkManager is not running";
        return SystemStatus::Unavailable;
    }
    // Started since the copy was made: give the copy a moment to load.
    EventWait::until(NetworkManager::notifier(), &NetworkManager::Notifier::serviceAppeared,
                     [] { return !NetworkManager::version().isEmpty(); }, SystemStatus::ServiceTimeoutMs);
    const NetworkManager::Device::List devices = NetworkManager::networkInterfaces();
    const bool hasWireless = std::any_of(devices.begin(), devices.end(), [](const NetworkManager::Device::Ptr &device) {
        return device->type() == NetworkManager::Device::Wifi;
    });
    return hasWireless ? SystemStatus::Ok : SystemStatus::NoDevice;
}

int WirelessSwitch::enabled(bool &enabled) const
{
    const int status = usable();
    if (status == SystemStatus::Ok)
        enabled = NetworkManager::isWirelessEnabled();
    return status;
}

int WirelessSwitch::setEnabled(bool enable) const
{
    const int status = usable();
    if (status != SystemStatus::Ok)
        return status;
    if (NetworkManager::isWirelessEnabled() == enable)
        return SystemStatus::Ok;
    NetworkManager::setWirelessEnabled(enable);
    // The daemon confirms by announcing the new state.
    const bool confirmed = EventWait::until(NetworkManager::notifier(), &NetworkManager::Notifier::wirelessEnabledChanged,
                                            [enable] { return NetworkManager::isWirelessEnabled() == enable; },
                                            SystemStatus::ServiceTimeoutMs);
    if (!confirmed) {
        qCWarning(lcSystemAbility) << "NetworkManager did not switch Wi-Fi" << (enable ? "on" : "off");
        return SystemStatus::Failed;
    }
    return SystemStatus::Ok;
}
