// SPDX-License-Identifier: MIT
#pragma once

#include "TestDaemon.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

// A D-Bus daemon of the test's own that stands in for the system bus (or,
// made with Session, for the session bus), and the python3-dbusmock services
// the test puts on it.
class PrivateSystemBus
{
public:
    enum class Kind {
        System,
        Session,
    };

    explicit PrivateSystemBus(Kind kind = Kind::System);
    ~PrivateSystemBus();

    // Starts the bus and points DBUS_SYSTEM_BUS_ADDRESS (DBUS_SESSION_BUS_ADDRESS)
    // of this process at it; call it before anything in the process uses that
    // bus. The bus starts only the services given to it below, none of the
    // machine's: what a test sees on it never depends on what is installed.
    bool start();
    // A service the bus starts when its name is asked for (a D-Bus service
    // file in the bus's own folder); may be given before or after start().
    bool addActivatableService(const QString &busName, const QStringList &command);
    // The same with the machine's own service file for `busName` (from
    // /usr/share/dbus-1/services); false when the machine has none.
    bool addMachineService(const QString &busName);
    // Takes a service given above away again.
    void removeActivatableService(const QString &busName);
    QString address() const;
    // Freezes the daemon (it stays connected but answers nothing) and thaws it.
    void pause();
    void resume();

    // Runs `python3 -m dbusmock [--system] arguments...` and waits until it owns
    // `busName`. Null if it does not come up.
    std::unique_ptr<TestDaemon> startMock(const QString &busName, const QStringList &arguments);
    // Stops a mock and waits until its name is gone from the bus.
    void stopMock(std::unique_ptr<TestDaemon> &mock, const QString &busName);

    // Calls on the test's own connection, to set services up and to check on
    // them independently of the code under test.
    QDBusMessage call(const QString &service, const QString &path, const QString &interface,
                      const QString &method, const QVariantList &arguments = {});
    QVariant property(const QString &service, const QString &path, const QString &interface, const QString &name);
    bool setProperty(const QString &service, const QString &path, const QString &interface, const QString &name,
                     const QVariant &value);

private:
    bool waitForOwner(const QString &busName, bool owned);

    QString variable() const;
    QString serviceFolder() const;
    // Has a running bus read its service folder again.
    bool reloadServices();

    Kind m_kind;
    QString m_connectionName;
    QTemporaryDir m_logs;
    std::unique_ptr<TestDaemon> m_daemon;
    QString m_address;
    int m_mocks = 0;
};
