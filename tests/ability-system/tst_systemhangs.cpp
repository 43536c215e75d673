// SPDX-License-Identifier: MIT
#include "MockedSystemServices.h"
#include "PluginHostRun.h"
#include "PrivateDesktopFolders.h"
#include "PrivateSystemBus.h"
#include "PulseServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QString request(const QString &object, const QString &insType, const QString &device = {})
{
    const QString deviceSlot = device.isEmpty()
        ? QString()
        : QStringLiteral(R"({"name":"device","value":"d","normValue":"%1"},)").arg(device);
    const QString insTypeSlot = insType.isEmpty()
        ? QString()
        : QStringLiteral(R"(,{"name":"insType","value":"i","normValue":"%1"})").arg(insType);
    return QStringLiteral(R"({"intent":{"semantic":[{"intent":"SET","slots":[%1{"name":"object","value":"o","normValue":"%2"}%3]}]}})")
        .arg(deviceSlot, object, insTypeSlot);
}

// Every request that waits on the sound server, the system bus or the
// session bus.
void addEveryWaitingRequest(bool withGnome)
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("gnome");

    QTest::newRow("volume up") << request(QStringLiteral("volume"), QStringLiteral("increase")) << false;
    QTest::newRow("volume off") << request(QStringLiteral("volume"), QStringLiteral("off")) << false;
    QTest::newRow("microphone down") << request(QStringLiteral("volume"), QStringLiteral("decrease"), QStringLiteral("microphone")) << false;
    QTest::newRow("brightness up") << request(QStringLiteral("brightness"), QStringLiteral("increase")) << false;
    QTest::newRow("Wi-Fi off") << request(QStringLiteral("WIFI"), QStringLiteral("off")) << false;
    QTest::newRow("Wi-Fi card") << request(QStringLiteral("WIFI"), QString()) << false;
    QTest::newRow("Bluetooth off") << request(QStringLiteral("bluetooth"), QStringLiteral("off")) << false;
    QTest::newRow("Bluetooth card") << request(QStringLiteral("bluetooth"), QString()) << false;
    QTest::newRow("power saver on") << request(QStringLiteral("ECO PRO"), QStringLiteral("on")) << false;
    QTest::newRow("power saver card") << request(QStringLiteral("ECO PRO"), QString()) << false;
    QTest::newRow("natural scrolling on") << request(QStringLiteral("naturalRolling"), QStringLiteral("on")) << false;
    if (withGnome)
        QTest::newRow("natural scrolling off on GNOME")
            << request(QStringLiteral("naturalRolling"), QStringLiteral("off")) << true;
}

} // namespace

// Services that stop answering, or are not there at all, never hold a
// request up: the reference host answers every request well within the
// backend's limit of 1 s (plus the 200 ms pause after a SET).
class SystemHangsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void frozenServices_data();
    void frozenServices();
    void noBusAtAll_data();
    void noBusAtAll();

private:
    std::unique_ptr<QProcess> startHost(const QProcessEnvironment &environment);
    // Sends one request and waits for its reply line; `elapsed` is how long
    // that took.
    QJsonObject ask(QProcess &host, const QString &request, qint64 &elapsed);

    PrivateSystemBus m_systemBus;
    PrivateSystemBus m_sessionBus{PrivateSystemBus::Kind::Session};
    MockedSystemServices m_services{m_systemBus};
    PulseServer m_sound;
    QTemporaryDir m_home;
    // Where the hosts look for settings applications: none is there, so the
    // cards' pages answer the same on every machine (and start nothing).
    PrivateDesktopFolders m_desktop;
    // On a desktop that is not GNOME (natural scrolling asks KWin), and on
    // GNOME with dconf, which commits over the session bus.
    std::unique_ptr<QProcess> m_host;
    std::unique_ptr<QProcess> m_gnomeHost;
    std::unique_ptr<QProcess> m_hostWithoutBus;
    bool m_frozen = false;
};

void SystemHangsTest::initTestCase()
{
    QVERIFY(m_home.isValid() && m_desktop.isValid());
    QVERIFY(PluginHostRun::installConfiguration(m_home.filePath(QStringLiteral("config"))));
    // A backlight, so that a brightness change goes to logind.
    const QString backlight = m_home.filePath(QStringLiteral("backlight/panel"));
    QVERIFY(QDir().mkpath(backlight));
    for (const auto &file : {std::make_pair("max_brightness", "100"), std::make_pair("brightness", "50"),
                             std::make_pair("type", "raw")}) {
        QFile out(backlight + QLatin1Char('/') + QLatin1String(file.first));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.second);
    }

    // dconf's service, started by the session bus, keeps its files here.
    qputenv("HOME", m_home.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", m_home.filePath(QStringLiteral("runtime")).toUtf8());
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("runtime"))));
    QVERIFY(m_services.start({QStringLiteral(BLUEZ_TEMPLATE)}));
    // The one service the session bus starts: dconf's.
    QVERIFY(m_sessionBus.addMachineService(QStringLiteral("ca.desrt.dconf")));
    QVERIFY(m_sessionBus.start());
    QVERIFY2(m_sound.start(), qPrintable(m_sound.name()));

    QProcessEnvironment environment = m_sound.environment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_systemBus.address());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionBus.address());
    environment.insert(QStringLiteral("VESTRA_ABILITY_BACKLIGHT_DIR"), m_home.filePath(QStringLiteral("backlight")));
    // Not GNOME: natural scrolling asks for KWin on the session bus.
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
    m_host = startHost(environment);
    QVERIFY(m_host);
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("dconf"));
    // The session dconf's service runs in (it tells of new settings there).
    environment.insert(QStringLiteral("HOME"), qEnvironmentVariable("HOME"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    m_gnomeHost = startHost(environment);
    QVERIFY(m_gnomeHost);

    // Every connection is made while the services answer.
    for (const QString &warmUp : {request(QStringLiteral("volume"), QStringLiteral("increase")),
                                  request(QStringLiteral("WIFI"), QStringLiteral("on")),
                                  request(QStringLiteral("naturalRolling"), QStringLiteral("on"))}) {
        qint64 elapsed = 0;
        QVERIFY(!ask(*m_host, warmUp, elapsed).isEmpty());
    }
    qint64 elapsed = 0;
    const QJsonObject stored = ask(*m_gnomeHost, request(QStringLiteral("naturalRolling"), QStringLiteral("on")), elapsed);
    QVERIFY2(stored.value(QStringLiteral("code")).toInt(-1) == 0, QJsonDocument(stored).toJson().constData());
    m_systemBus.pause();
    m_sessionBus.pause();
    m_sound.pause();
    m_frozen = true;
}

void SystemHangsTest::cleanupTestCase()
{
    if (m_frozen) {
        m_systemBus.resume();
        m_sessionBus.resume();
        m_sound.resume();
    }
    for (const auto *host : {&m_host, &m_gnomeHost, &m_hostWithoutBus}) {
        if (!*host)
            continue;
        (*host)->closeWriteChannel();
        if (!(*host)->waitForFinished(10000))
            (*host)->kill();
    }
}

std::unique_ptr<QProcess> SystemHangsTest::startHost(const QProcessEnvironment &base)
{
    QProcessEnvironment environment = base;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), m_home.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!environment.contains(QStringLiteral("GSETTINGS_BACKEND")))
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    environment.remove(QStringLiteral("DISPLAY"));
    m_desktop.apply(environment);
    auto host = std::make_unique<QProcess>();
    host->setProcessEnvironment(environment);
    host->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host->start(QStringLiteral(PLUGIN_HOST), {QStringLiteral("--backend"), QStringLiteral("system")});
    if (!host->waitForStarted(10000))
        return nullptr;
    return host;
}

QJsonObject SystemHangsTest::ask(QProcess &host, const QString &request, qint64 &elapsed)
{
    QElapsedTimer timer;
    timer.start();
    host.write(request.toUtf8() + '\n');
    // Only a guard against a host that hangs for good.
    while (!host.canReadLine() && timer.elapsed() < 60000 && host.state() == QProcess::Running)
        host.waitForReadyRead(10);
    elapsed = timer.elapsed();
    qInfo("answered in %lld ms", elapsed);
    return QJsonDocument::fromJson(host.readLine()).object();
}

void SystemHangsTest::frozenServices_data()
{
    addEveryWaitingRequest(true);
}

void SystemHangsTest::frozenServices()
{
    QFETCH(QString, request);
    QFETCH(bool, gnome);
    qint64 elapsed = 0;
    const QJsonObject reply = ask(gnome ? *m_gnomeHost : *m_host, request, elapsed);
    QVERIFY(!reply.isEmpty());
    QVERIFY2(reply.value(QStringLiteral("code")).toInt(0) != 0, QJsonDocument(reply).toJson().constData());
    // Detects a wait of Qt's 25 s or of one limit after another, nothing finer.
    QVERIFY2(elapsed < 1500, qPrintable(QString::number(elapsed)));
}

void SystemHangsTest::noBusAtAll_data()
{
    addEveryWaitingRequest(false);
}

// Without buses or a sound server there is nothing to wait for.
void SystemHangsTest::noBusAtAll()
{
    QFETCH(QString, request);
    if (!m_hostWithoutBus) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString nowhere = QStringLiteral("unix:path=") + m_home.filePath(QStringLiteral("no-bus"));
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), nowhere);
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), nowhere);
        environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_home.filePath(QStringLiteral("no-sound")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("no-sound")));
        environment.remove(QStringLiteral("PULSE_SERVER"));
        environment.insert(QStringLiteral("VESTRA_ABILITY_BACKLIGHT_DIR"), m_home.filePath(QStringLiteral("backlight")));
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
        m_hostWithoutBus = startHost(environment);
        QVERIFY(m_hostWithoutBus);
        // The host has loaded the plug-in once it answers anything.
        qint64 startUp = 0;
        QVERIFY(!ask(*m_hostWithoutBus, QStringLiteral("{}"), startUp).isEmpty());
    }
    qint64 elapsed = 0;
    const QJsonObject reply = ask(*m_hostWithoutBus, request, elapsed);
    QVERIFY(!reply.isEmpty());
    QVERIFY2(reply.value(QStringLiteral("code")).toInt(0) != 0, QJsonDocument(reply).toJson().constData());
    // The 200 ms pause after a SET and no wait for a service: well under the
    // backend's limit of 1 s.
    QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
}

QTEST_GUILESS_MAIN(SystemHangsTest)
#include "tst_systemhangs.moc"
