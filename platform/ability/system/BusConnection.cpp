// SPDX-License-Identifier: MIT
#include "BusConnection.h"

#include "ServiceDeadline.h"
#include "SystemLog.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

// How long one look at the bus waits for the bus daemon's answer, and the
// pause before the next look when it gave none.
constexpr int probeAnswerMs = 1000;
constexpr int probePauseMs = 250;

enum class Probe {
    // The daemon answered, or there is no daemon to wait for (nothing
    // listens there, or the address is of a kind not looked at here): Qt
    // can connect without waiting.
    GoAhead,
    // Something listens but does not answer: the daemon is frozen or busy.
    Silent,
};

// The socket of a unix: address ("path=" or "abstract="), from the first
// entry of `address` that is one; false for any other address.
bool unixSocketOf(const QByteArray &address, sockaddr_un &socketAddress, socklen_t &length)
{
    for (const QByteArray &entry : address.split(';')) {
        if (!entry.startsWith("unix:"))
            continue;
        for (const QByteArray &pair : entry.mid(5).split(',')) {
            const bool abstract = pair.startsWith("abstract=");
            if (!abstract && !pair.startsWith("path="))
                continue;
            const QByteArray name = QByteArray::fromPercentEncoding(pair.mid(pair.indexOf('=') + 1));
            std::memset(&socketAddress, 0, sizeof socketAddress);
            socketAddress.sun_family = AF_UNIX;
            const int offset = abstract ? 1 : 0;
            if (name.isEmpty() || name.size() + offset >= int(sizeof socketAddress.sun_path))
                return false;
            std::memcpy(socketAddress.sun_path + offset, name.constData(), size_t(name.size()));
            length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + name.size() + (abstract ? 0 : 1));
            return true;
        }
        return false;
    }
    return false;
}

QByteArray addressOf(BusConnection::Bus bus)
{
    if (bus == BusConnection::Bus::System) {
        const QByteArray address = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
        return address.isEmpty() ? QByteArrayLiteral("unix:path=/var/run/dbus/system_bus_socket") : address;
    }
    return qgetenv("DBUS_SESSION_BUS_ADDRESS");
}

// Whether the bus daemon answers the first line of a client, as libdbus
// sends it. Qt connects a bus on a thread of its own that the process waits
// for when it ends, and libdbus waits there for a frozen daemon for a long
// time: the process could not end meanwhile. This look costs a socket of
// our own, in a thread nothing waits for.
Probe probe(BusConnection::Bus bus)
{
    sockaddr_un socketAddress;
    socklen_t length = 0;
    if (!unixSocketOf(addressOf(bus), socketAddress, length))
        return Probe::GoAhead;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Probe::GoAhead;
    Probe result = Probe::GoAhead;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&socketAddress), length) != 0) {
        // A full backlog: the daemon has not taken the connections waiting
        // for it.
        if (errno == EAGAIN || errno == EINPROGRESS)
            result = Probe::Silent;
    } else {
        const QByteArray hello = QByteArrayLiteral("\0AUTH EXTERNAL ") + QByteArray::number(uint(::getuid())).toHex()
            + QByteArrayLiteral("\r\n");
        if (::send(fd, hello.constData(), size_t(hello.size()), MSG_NOSIGNAL) == hello.size()) {
            pollfd answer{fd, POLLIN, 0};
            int ready;
            do {
                ready = ::poll(&answer, 1, probeAnswerMs);
            } while (ready < 0 && errno == EINTR);
            // Any answer (even a refusal, or the end of the connection) is
            // from a daemon that runs.
            if (ready == 0)
                result = Probe::Silent;
        }
    }
    ::close(fd);
    return result;
}

// Starts the connecting thread unless it has been started; call with the
// state's mutex held.
void startConnecting(BusConnection::Bus bus, FirstConnection &state)
{
    if (state.started)
        return;
    state.started = true;
    std::thread([bus, &state] {
        bool told = false;
        while (probe(bus) == Probe::Silent) {
            if (!told) {
                qCWarning(lcSystemAbility) << "The" << nameOf(bus) << "bus does not answer; waiting for it";
                told = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(probePauseMs));
        }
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
