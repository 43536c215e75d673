// SPDX-License-Identifier: MIT
#include "DconfCommitWatch.h"

#include "BusCalls.h"
#include "EventWait.h"
#include "ServiceDeadline.h"
#include "SystemStatus.h"

#include <algorithm>

namespace {

const QString writerService = QStringLiteral("ca.desrt.dconf");
// The writer of the database named "user", the one GSettings writes to.
const QString writerPath = QStringLiteral("/ca/desrt/dconf/Writer/user");
const QString writerInterface = QStringLiteral("ca.desrt.dconf.Writer");
const QString notifySignal = QStringLiteral("Notify");

} // namespace

DconfCommitWatch::DconfCommitWatch(const QDBusConnection &bus, ServiceDeadline &deadline)
    : m_bus(bus)
    , m_deadline(deadline)
{
}

DconfCommitWatch::~DconfCommitWatch()
{
    if (m_subscribed) {
        m_bus.disconnect(QString(), writerPath, writerInterface, notifySignal, this,
                         SLOT(notified(QString, QStringList, QString)));
    }
}

int DconfCommitWatch::start()
{
    if (!m_bus.isConnected())
        return ReplyCode::Failed;
    // By any sender: for a well-known name Qt would first ask the bus for its
    // owner and wait for that without our deadline.
    m_subscribed = m_bus.connect(QString(), writerPath, writerInterface, notifySignal, this,
                                 SLOT(notified(QString, QStringList, QString)));
    if (!m_subscribed)
        return ReplyCode::Failed;
    // The bus handles a connection's messages in order: once it answered
    // this, it has the subscription sent before.
    bool running = false;
    return BusCalls::hasOwner(m_bus, writerService, m_deadline, running);
}

bool DconfCommitWatch::waitFor(const QStringList &keys)
{
    const auto allStored = [this, &keys] {
        return std::all_of(keys.begin(), keys.end(), [this](const QString &key) { return m_stored.contains(key); });
    };
    return EventWait::until(this, &DconfCommitWatch::announced, allStored, m_deadline.remainingMs());
}

void DconfCommitWatch::notified(const QString &prefix, const QStringList &changes, const QString &)
{
    for (const QString &change : changes)
        m_stored.insert(prefix + change);
    Q_EMIT announced();
}
