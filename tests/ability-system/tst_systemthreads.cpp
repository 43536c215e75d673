// SPDX-License-Identifier: MIT
#include "MockedSystemServices.h"
#include "PrivateSystemBus.h"
#include "PulseServer.h"
#include "ScopedAbility.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int rounds = 12;
constexpr int errorRounds = 1500;

bool switched(int status)
{
    return status == 0 || status == -10605 || status == -10606;
}

// Runs the operations of one thread and notes every unexpected status.
class Exercise
{
public:
    explicit Exercise(const char *thread)
        : m_thread(thread)
    {
    }

    void expect(bool good, const char *what, int status)
    {
        if (!good)
            m_failures << QStringLiteral("%1: %2 gave %3").arg(QLatin1String(m_thread), QLatin1String(what)).arg(status);
    }

    void read(const char *what, int status) { expect(status == 0, what, status); }
    void toggle(const char *what, int status) { expect(switched(status), what, status); }

    QStringList failures() const { return m_failures; }

private:
    const char *m_thread;
    QStringList m_failures;
};

// What both threads do: read every setting, change the sound levels and lock
// caps lock, each through an ability object of its own, as a card and a
// request would.
void shared(Exercise &exercise, int round, bool second)
{
    double volume = -1;
    bool flag = false;
    exercise.read("getSpkVolume", createAbility()->getSpkVolume(volume));
    exercise.read("setSpkVolume", createAbility()->setSpkVolume(second ? 0.3 : 0.6));
    exercise.read("getSpkMute", createAbility()->getSpkMute(flag));
    exercise.read("setMicMute", createAbility()->setMicMute(round % 2 == 0));
    exercise.read("setMicVolume", createAbility()->setMicVolume(second ? 0.2 : 0.7));
    exercise.read("getMicVolume", createAbility()->getMicVolume(volume));
    exercise.read("getWIFIEnabled", createAbility()->getWIFIEnabled(flag));
    exercise.read("getBluetoothEnabled", createAbility()->getBluetoothEnabled(flag));
    exercise.read("getPowerSaverEnable", createAbility()->getPowerSaverEnable(flag));
    QMap<QString, double> levels;
    exercise.read("getBrightness", createAbility()->getBrightness(levels));
    exercise.expect(!createAbility()->getKernelVersion().isEmpty(), "getKernelVersion", 0);
    exercise.toggle("switchCapsLocker", createAbility()->switchCapsLocker((round + second) % 2 == 0));
}

// Runs `first` on this thread and `second` on another one at the same time.
// What either thread noted, the first thread's notes first.
QStringList atOnce(const std::function<void(Exercise &)> &first, const std::function<void(Exercise &)> &second)
{
    Exercise other("second thread");
    QThread *worker = QThread::create([&second, &other] { second(other); });
    worker->start();
    Exercise here("first thread");
    first(here);
    if (!worker->wait(120000))
        return {QStringLiteral("the second thread did not finish within 120 s")};
    delete worker;
    return here.failures() + other.failures();
}

} // namespace

// Two threads create and use system ability objects at the same time, as
// the service thread and a card on the GUI thread do: the process-wide sound
// connection, the buses, XKB and GSettings are shared or made on both threads
// at once.
class SystemThreadsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void twoThreadsAtOnce();
    void errorsOnTwoThreadsAtOnce();

private:
    PrivateSystemBus m_systemBus;
    MockedSystemServices m_services{m_systemBus};
    PulseServer m_sound;
    std::unique_ptr<TestDaemon> m_xServer;
    QTemporaryDir m_home;
};

void SystemThreadsTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    qputenv("GSETTINGS_BACKEND", "memory");
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    qputenv("XDG_STATE_HOME", m_home.filePath(QStringLiteral("state")).toUtf8());
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("XDG_SESSION_TYPE");
    const QString backlight = m_home.filePath(QStringLiteral("backlight/panel"));
    QVERIFY(QDir().mkpath(backlight));
    for (const auto &file : {std::make_pair("max_brightness", "100"), std::make_pair("brightness", "50")}) {
        QFile out(backlight + QLatin1Char('/') + QLatin1String(file.first));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.second);
    }
    qputenv("VESTRA_ABILITY_BACKLIGHT_DIR", m_home.filePath(QStringLiteral("backlight")).toUtf8());

    QVERIFY(m_services.start({QStringLiteral(BLUEZ_TEMPLATE)}));

    m_sound.useInThisProcess();
    QVERIFY2(m_sound.start(), qPrintable(m_sound.name()));

    m_xServer = std::make_unique<TestDaemon>(
        QStringLiteral("Xvfb"), QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("320x240x24")});
    QVERIFY(m_xServer->start());
    const QByteArray number = m_xServer->readLine(10000);
    QVERIFY2(!number.isEmpty(), m_xServer->errorOutput().constData());
    qputenv("DISPLAY", ":" + number);
}

// The first thread switches Wi-Fi, the second Bluetooth, the power saver
// and natural scrolling; each setting is changed by one thread only, so
// every change is confirmed. All the rest both do.
void SystemThreadsTest::twoThreadsAtOnce()
{
    const QStringList failures = atOnce(
        [](Exercise &first) {
            for (int round = 0; round < rounds; ++round) {
                shared(first, round, false);
                first.toggle("switchWIFI", createAbility()->switchWIFI(round % 2 == 0));
            }
        },
        [](Exercise &second) {
            for (int round = 0; round < rounds; ++round) {
                shared(second, round, true);
                second.toggle("switchBluetooth", createAbility()->switchBluetooth(round % 2 == 0));
                second.toggle("switchPowerSaver", createAbility()->switchPowerSaver(round % 2 == 0));
                second.toggle("switchNaturalRolling", createAbility()->switchNaturalRolling(round % 2 == 0));
            }
        });
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));

    // The last changes of each thread hold.
    const bool lastOn = (rounds - 1) % 2 == 0;
    bool enabled = !lastOn;
    QCOMPARE(createAbility()->getWIFIEnabled(enabled), 0);
    QCOMPARE(enabled, lastOn);
    enabled = !lastOn;
    QCOMPARE(createAbility()->getBluetoothEnabled(enabled), 0);
    QCOMPARE(enabled, lastOn);
    enabled = !lastOn;
    QCOMPARE(createAbility()->getPowerSaverEnable(enabled), 0);
    QCOMPARE(enabled, lastOn);
}

// Without the power profiles service every power saver read gets two
// errors (one for each name the daemon may have), straight from the bus and
// quickly. Both threads get them at the same time and over and over: the
// bus connection both share must keep each thread's reply to that thread.
void SystemThreadsTest::errorsOnTwoThreadsAtOnce()
{
    m_services.stopPowerProfiles();
    bool enabled = false;
    const int missing = createAbility()->getPowerSaverEnable(enabled);
    QVERIFY(missing != 0);

    const auto readMany = [missing](Exercise &exercise) {
        for (int round = 0; round < errorRounds; ++round) {
            bool flag = false;
            const int status = createAbility()->getPowerSaverEnable(flag);
            exercise.expect(status == missing, "getPowerSaverEnable", status);
        }
    };
    const QStringList failures = atOnce(readMany, readMany);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 10).join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(SystemThreadsTest)
#include "tst_systemthreads.moc"
