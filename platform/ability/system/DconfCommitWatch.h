// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class ServiceDeadline;

// The session's dconf service telling which keys it stored.
//
// GSettings on dconf writes through the dconf service on the session bus,
// which stores a change in the database the desktop reads and then announces
// it (ca.desrt.dconf.Writer.Notify on the user database's writer). That
// announcement confirms a write the way the desktop sees it. Reading the key
// back in this process would not: GSettings reads the database file itself,
// from this process's own $XDG_CONFIG_HOME/dconf/user, which is not the
// session's database when this process was given another XDG_CONFIG_HOME.
//
// Used by one thread, the one that made it; the announcements arrive through
// that thread's event loop, which waitFor() runs.
class DconfCommitWatch : public QObject
{
    Q_OBJECT

public:
    DconfCommitWatch(const QDBusConnection &bus, ServiceDeadline &deadline);
    ~DconfCommitWatch() override;

    // Subscribes to the announcements and makes sure the bus has taken the
    // subscription (so none that follows a later write is missed): 0,
    // ReplyCode::Unavailable when the bus gave no answer in time,
    // ReplyCode::Failed without a session bus.
    int start();
    // Whether every one of `keys` (whole dconf paths) was announced since
    // start(), waiting for them until the deadline.
    bool waitFor(const QStringList &keys);

Q_SIGNALS:
    void announced();

private Q_SLOTS:
    void notified(const QString &prefix, const QStringList &changes, const QString &tag);

private:
    QDBusConnection m_bus;
    ServiceDeadline &m_deadline;
    bool m_subscribed = false;
    QSet<QString> m_stored;
};
