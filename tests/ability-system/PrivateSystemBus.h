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
    // bus.
    bool start();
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

    Kind m_kind;
    QString m_connectionName;
    QTemporaryDir m_logs;
    std::unique_ptr<TestDaemon> m_daemon;
    QString m_address;
    int m_mocks = 0;
};
