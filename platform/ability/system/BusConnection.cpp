// SPDX-License-Identifier: MIT
#include "BusConnection.h"

#include "ServiceDeadline.h"
#include "SystemLog.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

namespace {

// What a context waits for: its function, until the context is destroyed.
struct Waiter
{
    QObject *context = nullptr;
    std::function<void(QDBusConnection)> use;
    QMetaObject::Connection destroyed;
};

// The first connection to one bus.
struct FirstConnection
{
    std::mutex mutex;
    std::condition_variable done;
    bool started = false;
    bool finished = false;
    std::list<Waiter> waiters;
};

FirstConnection &stateOf(BusConnection::Bus bus)
{
    // Never destroyed: a connecting thread may outlive the process's statics.
    static FirstConnection *const system = new FirstConnection;
    static FirstConnection *const session = new FirstConnection;
    return bus == BusConnection::Bus::System ? *system : *session;
}

// Qt's own connection: made on the first call, then kept for the process.
QDBusConnection qtConnection(BusConnection::Bus bus)
{
    return bus == BusConnection::Bus::System ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
}

const char *nameOf(BusConnection::Bus bus)
{
    return bus == BusConnection::Bus::System ? "system" : "session";
}

// Starts the connecting thread unless it has been started; call with the
// state's mutex held.
void startConnecting(BusConnection::Bus bus, FirstConnection &state)
{
    if (state.started)
        return;
    state.started = true;
    std::thread([bus, &state] {
        const QDBusConnection connection = qtConnection(bus);
        std::list<Waiter> waiters;
        {
            std::lock_guard<std::mutex> lock(state.mutex);
            state.finished = true;
            waiters.swap(state.waiters);
            // Under the lock, so that a context being destroyed either is
            // still listed and gets the call queued (which its destruction
            // then removes), or is gone from the list already.
            for (Waiter &waiter : waiters) {
                QObject::disconnect(waiter.destroyed);
                auto use = std::move(waiter.use);
                QMetaObject::invokeMethod(
                    waiter.context, [use, connection] { use(connection); }, Qt::QueuedConnection);
            }
        }
        state.done.notify_all();
    }).detach();
}

} // namespace

QDBusConnection BusConnection::system(ServiceDeadline &deadline)
{
    return get(Bus::System, deadline);
}

QDBusConnection BusConnection::session(ServiceDeadline &deadline)
{
    return get(Bus::Session, deadline);
}

QDBusConnection BusConnection::get(Bus bus, ServiceDeadline &deadline)
{
    FirstConnection &state = stateOf(bus);
    {
        // The usual case, without starting the deadline's clock.
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.finished)
            return qtConnection(bus);
    }
    return get(bus, deadline.remainingMs());
}

QDBusConnection BusConnection::get(Bus bus, int waitMs)
{
    FirstConnection &state = stateOf(bus);
    std::unique_lock<std::mutex> lock(state.mutex);
    if (!state.finished) {
        startConnecting(bus, state);
        if (!state.done.wait_for(lock, std::chrono::milliseconds(qMax(0, waitMs)), [&state] { return state.finished; })) {
            qCWarning(lcSystemAbility) << "The" << nameOf(bus) << "bus is not connected yet, still trying";
            // Unnamed: a connection that is none, made without asking Qt's
            // connection manager, which is busy with the connection itself.
            return QDBusConnection(QString());
        }
    }
    lock.unlock();
    return qtConnection(bus);
}

void BusConnection::whenConnected(Bus bus, QObject *context, int waitMs, std::function<void(QDBusConnection)> use)
{
    FirstConnection &state = stateOf(bus);
    std::unique_lock<std::mutex> lock(state.mutex);
    if (!state.finished) {
        startConnecting(bus, state);
        state.done.wait_for(lock, std::chrono::milliseconds(qMax(0, waitMs)), [&state] { return state.finished; });
    }
    if (state.finished) {
        lock.unlock();
        use(qtConnection(bus));
        return;
    }
    state.waiters.push_back(Waiter{context, std::move(use), {}});
    const auto listed = std::prev(state.waiters.end());
    // Direct: the context's own thread destroys it, and the list is only
    // touched under the lock.
    listed->destroyed = QObject::connect(context, &QObject::destroyed, [&state, listed] {
        std::lock_guard<std::mutex> guard(state.mutex);
        if (!state.finished)
            state.waiters.erase(listed);
    });
}
