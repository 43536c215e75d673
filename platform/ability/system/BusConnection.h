// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusConnection>

#include <functional>

class QObject;
class ServiceDeadline;

// The process's connections to the system bus and the session bus, made
// without ever holding a caller longer than it may wait.
//
// Qt connects a bus the first time QDBusConnection::systemBus() (or
// sessionBus()) is called, and waits for it inside that call with no limit of
// ours: a bus that is frozen while the process connects holds the caller for
// as long as the bus library waits (minutes). Here the first connection to
// each bus is made on a thread of its own; callers wait for it at most until
// their deadline and get a disconnected connection when it is not there by
// then (every call on it then answers at once, with ReplyCode::Unavailable).
// The connection goes on in the background, and the callers after it use it
// once it is made. After that, getting the bus costs a lock and a flag.
//
// Qt makes its connections on a thread of its own, which the process waits
// for when it ends: a connection held by a frozen bus daemon would hold the
// process's end. So before Qt is asked, the background thread checks with a
// socket of its own that the daemon answers a client (again every quarter
// second while it does not); only a bus on a unix socket is checked.
//
// Every use of the two buses in the system backend goes through here.
class BusConnection
{
public:
    enum class Bus {
        System,
        Session,
    };

    // The bus, connected or not, within the ability object's deadline.
    static QDBusConnection system(ServiceDeadline &deadline);
    static QDBusConnection session(ServiceDeadline &deadline);
    static QDBusConnection get(Bus bus, ServiceDeadline &deadline);
    // The bus, waiting at most waitMs milliseconds for the first connection.
    static QDBusConnection get(Bus bus, int waitMs);

    // Calls use(bus) on context's thread once the first connection has been
    // made (whether or not it succeeded): right away when it has, or is
    // within waitMs milliseconds, else from context's event loop when it is
    // done. Never called after context is gone. Starts the connection if
    // nothing has yet.
    static void whenConnected(Bus bus, QObject *context, int waitMs, std::function<void(QDBusConnection)> use);

private:
    BusConnection() = delete;
};
