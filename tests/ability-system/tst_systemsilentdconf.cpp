// SPDX-License-Identifier: MIT
#include "BusNames.h"
#include "PrivateSystemBus.h"
#include "ScopedAbility.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

const QString dconfService = QStringLiteral("ca.desrt.dconf");
const QString writerPath = QStringLiteral("/ca/desrt/dconf/Writer/user");
const QString writerInterface = QStringLiteral("ca.desrt.dconf.Writer");

bool isGenericFailure(int status)
{
    return status <= -1 && status >= -9999;
}

// The threads of this process now.
int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace

// Natural scrolling on GNOME, where GSettings writes through the session's
// dconf service, against a dconf service that takes every write and never
// answers: a write it never confirmed is no state, and the requests that
// wait for it leave no thread behind.
class SystemSilentDconfTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void unconfirmedWriteIsNoState_data();
    void unconfirmedWriteIsNoState();
    void threadsStayBounded();

private:
    QTemporaryDir m_home;
    PrivateSystemBus m_sessionBus{PrivateSystemBus::Kind::Session};
    std::unique_ptr<TestDaemon> m_dconf;
};

void SystemSilentDconfTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    for (const char *folder : {"config", "runtime", "home"})
        QVERIFY(QDir().mkpath(m_home.filePath(QLatin1String(folder))));
    qputenv("HOME", m_home.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", m_home.filePath(QStringLiteral("runtime")).toUtf8());
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    qputenv("GSETTINGS_BACKEND", "dconf");
    QVERIFY(m_sessionBus.start());
    // dconf's writer, taking each change and never answering it.
    m_dconf = m_sessionBus.startMock(dconfService, {dconfService, writerPath, writerInterface});
    QVERIFY(m_dconf);
    const QDBusMessage added = m_sessionBus.call(dconfService, writerPath, BusNames::mockInterface,
                                                 QStringLiteral("AddMethod"),
                                                 {QString(), QStringLiteral("Change"), QStringLiteral("ay"),
                                                  QStringLiteral("s"), QStringLiteral("import time\ntime.sleep(3600)")});
    QCOMPARE(added.type(), QDBusMessage::ReplyMessage);
}

void SystemSilentDconfTest::cleanupTestCase()
{
    m_sessionBus.stopMock(m_dconf, dconfService);
    // dconf's connection to the session bus ends the process (SIGTERM, as
    // GLib's connections to a message bus do) when that bus goes away, as
    // the test's bus does after this.
    std::signal(SIGTERM, SIG_IGN);
}

void SystemSilentDconfTest::unconfirmedWriteIsNoState_data()
{
    QTest::addColumn<QList<bool>>("switches");
    // 1: any generic failure. The schemas' defaults differ (touchpads
    // scroll naturally, mice do not), so either switch has a key to write.
    QTest::addColumn<QList<int>>("statuses");

    QTest::newRow("on, then on again: not \"already on\"") << QList<bool>{true, true} << QList<int>{1, 1};
    QTest::newRow("off, then off again: not \"already off\"") << QList<bool>{false, false} << QList<int>{1, 1};
}

// Each write fails within the backend's limit; the next request answers from
// what the store holds, never from the write that was not confirmed.
void SystemSilentDconfTest::unconfirmedWriteIsNoState()
{
    QFETCH(QList<bool>, switches);
    QFETCH(QList<int>, statuses);
    for (int step = 0; step < switches.size(); ++step) {
        QElapsedTimer timer;
        timer.start();
        const int status = createAbility()->switchNaturalRolling(switches.at(step));
        if (statuses.at(step) == 1)
            QVERIFY2(isGenericFailure(status), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(status)));
        else
            QCOMPARE(status, statuses.at(step));
        // Detects a wait without bound, nothing finer.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    }
}

// While dconf does not answer, failing requests do not each leave a thread
// waiting for it.
void SystemSilentDconfTest::threadsStayBounded()
{
    // Whatever the first use of GSettings and dconf starts is there now.
    // On and off in turn: each request has a change to write, whatever it
    // takes for the current state.
    QVERIFY(isGenericFailure(createAbility()->switchNaturalRolling(true)));
    const int before = threadCount();
    for (int request = 0; request < 6; ++request)
        QVERIFY(isGenericFailure(createAbility()->switchNaturalRolling(request % 2 == 1)));
    const int after = threadCount();
    QVERIFY2(after <= before + 1, qPrintable(QStringLiteral("%1 threads before, %2 after").arg(before).arg(after)));
}

QTEST_GUILESS_MAIN(SystemSilentDconfTest)
#include "tst_systemsilentdconf.moc"
