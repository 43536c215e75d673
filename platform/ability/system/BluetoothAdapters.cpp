#include "BluetoothAdapters.h"

#include "BusCalls.h"
#include "BusConnection.h"
#include "EventWait.h"
#include "ServiceDeadline.h"
#include "SystemLog.h"
#include "SystemStatus.h"

#include <BluezQt/Adapter>
#include <BluezQt/InitManagerJob>
#include <BluezQt/Manager>
#include <BluezQt/PendingCall>

#include <QDBusConnection>

#include <algorithm>
#include <memory>

namespace {

const QString bluezService = QStringLiteral("org.bluez");

// A manager loaded afresh for each operation, so that what it reports is
// what BlueZ says now and not a copy the event loop has yet to update.
// BluezQt makes blocking calls with Qt's default timeout while it starts (it
// watches the service's name), so BlueZ is first asked with a bounded call
// whether it is there at all.
int loadManager(std::unique_ptr<BluezQt::Manager> &manager, ServiceDeadline &deadline)
{
    bool running = false;
    if (BusCalls::hasOwner(BusConnection::system(deadline), bluezService, deadline, running) != SystemStatus::Ok) {
        qCWarning(lcSystemAbility) << "The system bus gave no answer in time";
        return SystemStatus::Unavailable;
    }
    if (!running)
        return SystemStatus::NoDevice;
    manager = std::make_unique<BluezQt::Manager>();
    BluezQt::InitManagerJob *job = manager->init();
    bool finished = false;
    int error = 0;
    QString errorText;
    QObject guard;
    QObject::connect(job, &BluezQt::InitManagerJob::result, &guard, [&](BluezQt::InitManagerJob *done) {
        finished = true;
        error = done->error();
        errorText = done->errorText();
    });
    job->start();
    EventWait::until(job, &BluezQt::InitManagerJob::result, [&finished] { return finished; },
                     deadline.remainingMs());
    if (!finished) {
        job->kill();
        qCWarning(lcSystemAbility) << "BlueZ gave no answer in time";
        return SystemStatus::Unavailable;
    }
    if (error != BluezQt::Job::NoError) {
        qCWarning(lcSystemAbility) << "BlueZ cannot be used:" << errorText;
        return SystemStatus::Unavailable;
    }
    if (!manager->isOperational() || manager->adapters().isEmpty())
        return SystemStatus::NoDevice;
    return SystemStatus::Ok;
}

} // namespace

BluetoothAdapters::BluetoothAdapters(ServiceDeadline &deadline)
    : m_deadline(deadline)
{
}

int BluetoothAdapters::enabled(bool &enabled) const
{
    std::unique_ptr<BluezQt::Manager> manager;
    const int status = loadManager(manager, m_deadline);
    if (status != SystemStatus::Ok)
        return status;
    const QList<BluezQt::AdapterPtr> adapters = manager->adapters();
    enabled = std::any_of(adapters.begin(), adapters.end(), [](const BluezQt::AdapterPtr &adapter) {
        return adapter->isPowered();
    });
    return SystemStatus::Ok;
}

int BluetoothAdapters::setEnabled(bool enable) const
{
    std::unique_ptr<BluezQt::Manager> manager;
    const int status = loadManager(manager, m_deadline);
    if (status != SystemStatus::Ok)
        return status;
    const QList<BluezQt::AdapterPtr> adapters = manager->adapters();
    if (adapters.size() > 1)
        return SystemStatus::SeveralDevices;
    const BluezQt::AdapterPtr adapter = adapters.first();
    if (adapter->isPowered() == enable)
        return SystemStatus::alreadyIn(enable);

    BluezQt::PendingCall *call = adapter->setPowered(enable);
    bool finished = false;
    int error = 0;
    QString errorText;
    QObject guard;
    QObject::connect(call, &BluezQt::PendingCall::finished, &guard, [&](BluezQt::PendingCall *done) {
        finished = true;
        error = done->error();
        errorText = done->errorText();
    });
    EventWait::until(call, &BluezQt::PendingCall::finished, [&finished] { return finished; },
                     m_deadline.remainingMs());
    if (!finished) {
        qCWarning(lcSystemAbility) << "BlueZ gave no answer in time";
        return SystemStatus::Unavailable;
    }
    if (error != BluezQt::PendingCall::NoError) {
        qCWarning(lcSystemAbility) << "BlueZ did not switch" << adapter->name() << ":" << errorText;
        return SystemStatus::Failed;
    }
    return SystemStatus::Ok;
}
