// SPDX-License-Identifier: MIT
#include "BusNames.h"
#include "MockedSystemServices.h"
#include "PluginHostRun.h"
#include "PrivateDesktopFolders.h"
#include "PrivateSystemBus.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A system bus that is frozen before the reference host first connects to
// it: the first request still gets its answer, a worded failure, and the
// connection is made in the background once the bus answers again, for the
// requests after it; the host ends normally.
using namespace BusNames;

namespace {

const QString failureText = QStringLiteral("已尝试执行，但操作失败，请稍后重试。");
const int unavailable = -2;

QString request(const QString &object, const QString &insType)
{
    return QStringLiteral(R"({"intent":{"semantic":[{"intent":"SET","slots":[)"
                          R"({"name":"object","value":"o","normValue":"%1"},)"
                          R"({"name":"insType","value":"i","normValue":"%2"}]}]}})")
        .arg(object, insType);
}

// A setting on the bus: the object and property that hold it, the value
// before the request and the value the request asks for.
struct Setting
{
    QString service;
    QString path;
    QString interface;
    QString property;
    QVariant before;
    QVariant after;
};

} // namespace

Q_DECLARE_METATYPE(Setting)

class SystemFrozenBusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void firstConnection_data();
    void firstConnection();
    void endsWhileFrozen_data();
    void endsWhileFrozen();

private:
    std::unique_ptr<QProcess> startHost();
    // Sends one request and waits for its reply line.
    QJsonObject ask(QProcess &host, const QString &request);
    bool set(const Setting &setting, const QVariant &value);

    PrivateSystemBus m_bus;
    MockedSystemServices m_services{m_bus};
    QTemporaryDir m_home;
    // A Wi-Fi or Bluetooth switch opens its page: none is found there.
    PrivateDesktopFolders m_desktop;
    bool m_frozen = false;
};

void SystemFrozenBusTest::initTestCase()
{
    QVERIFY(m_home.isValid() && m_desktop.isValid());
    QVERIFY(PluginHostRun::installConfiguration(m_home.filePath(QStringLiteral("config"))));
    QVERIFY(m_services.start({QStringLiteral(BLUEZ_TEMPLATE)}));
}

void SystemFrozenBusTest::cleanupTestCase()
{
    if (m_frozen)
        m_bus.resume();
}

std::unique_ptr<QProcess> SystemFrozenBusTest::startHost()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address());
    // No session bus: only the system bus is waited for here.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + m_home.filePath(QStringLiteral("no-session-bus")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), m_home.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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

QJsonObject SystemFrozenBusTest::ask(QProcess &host, const QString &request)
{
    QElapsedTimer timer;
    timer.start();
    host.write(request.toUtf8() + '\n');
    // A guard, far above the backend's 1 s and a slow start of the host,
    // and far below the minutes Qt waits for a frozen bus on its own: a
    // request held by the connection gets no reply here.
    while (!host.canReadLine() && timer.elapsed() < 30000 && host.state() == QProcess::Running)
        host.waitForReadyRead(10);
    qInfo("answered in %lld ms", timer.elapsed());
    return QJsonDocument::fromJson(host.readLine()).object();
}

bool SystemFrozenBusTest::set(const Setting &setting, const QVariant &value)
{
    return m_bus.call(setting.service, setting.path, mockInterface, QStringLiteral("UpdateProperties"),
                      {setting.interface, QVariantMap{{setting.property, value}}})
               .type()
        == QDBusMessage::ReplyMessage
        && m_bus.property(setting.service, setting.path, setting.interface, setting.property) == value;
}

void SystemFrozenBusTest::firstConnection_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<Setting>("setting");

    QTest::newRow("Wi-Fi off") << request(QStringLiteral("WIFI"), QStringLiteral("off"))
                               << Setting{networkManager, networkManagerPath, networkManager,
                                          QStringLiteral("WirelessEnabled"), true, false};
    QTest::newRow("Bluetooth off") << request(QStringLiteral("bluetooth"), QStringLiteral("off"))
                                   << Setting{bluez, adapterPath, adapterInterface, QStringLiteral("Powered"), true, false};
    QTest::newRow("power saver on") << request(QStringLiteral("ECO PRO"), QStringLiteral("on"))
                                    << Setting{powerProfiles, powerProfilesPath, powerProfiles,
                                               QStringLiteral("ActiveProfile"), QStringLiteral("balanced"),
                                               QStringLiteral("power-saver")};
}

void SystemFrozenBusTest::firstConnection()
{
    QFETCH(QString, request);
    QFETCH(Setting, setting);
    QVERIFY(set(setting, setting.before));

    // Frozen before the host exists, so before its first connection.
    m_bus.pause();
    m_frozen = true;
    std::unique_ptr<QProcess> host = startHost();
    QVERIFY(host);
    auto stop = qScopeGuard([&] {
        if (m_frozen) {
            m_bus.resume();
            m_frozen = false;
        }
        if (host->state() != QProcess::NotRunning) {
            host->kill();
            host->waitForFinished(10000);
        }
    });

    const QJsonObject first = ask(*host, request);
    QVERIFY2(first.value(QStringLiteral("code")).toInt(0) == unavailable, QJsonDocument(first).toJson().constData());
    QCOMPARE(first.value(QStringLiteral("displayText")).toString(), failureText);
    QCOMPARE(first.value(QStringLiteral("ttsText")).toString(), failureText);

    // Thawed, the bus finishes the connection the first request started;
    // the requests after it use that connection. Each answers within the
    // backend's limit, -2 as long as the connection is not there yet.
    m_bus.resume();
    m_frozen = false;
    QCOMPARE(m_bus.property(setting.service, setting.path, setting.interface, setting.property), setting.before);
    QJsonObject later;
    for (int attempt = 0; attempt < 30; ++attempt) {
        later = ask(*host, request);
        if (later.value(QStringLiteral("code")).toInt(unavailable) != unavailable)
            break;
    }
    QVERIFY2(later.value(QStringLiteral("code")).toInt(unavailable) != unavailable,
             QJsonDocument(later).toJson().constData());
    QCOMPARE(m_bus.property(setting.service, setting.path, setting.interface, setting.property), setting.after);

    host->closeWriteChannel();
    // Only a guard against a host that hangs for good.
    QVERIFY(host->waitForFinished(120000));
    QCOMPARE(host->exitStatus(), QProcess::NormalExit);
    QCOMPARE(host->exitCode(), 0);
}

void SystemFrozenBusTest::endsWhileFrozen_data()
{
    QTest::addColumn<QString>("request");

    QTest::newRow("Wi-Fi off") << request(QStringLiteral("WIFI"), QStringLiteral("off"));
    QTest::newRow("Bluetooth card") << QStringLiteral(
        R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"object","value":"o","normValue":"bluetooth"}]}]}})");
}

// The bus is frozen for the host's whole life: its input ends, and it ends
// too, although its first connection to the bus is still waiting.
void SystemFrozenBusTest::endsWhileFrozen()
{
    QFETCH(QString, request);
    m_bus.pause();
    m_frozen = true;
    std::unique_ptr<QProcess> host = startHost();
    QVERIFY(host);
    auto stop = qScopeGuard([&] {
        m_bus.resume();
        m_frozen = false;
        if (host->state() != QProcess::NotRunning) {
            host->kill();
            host->waitForFinished(10000);
        }
    });

    const QJsonObject reply = ask(*host, request);
    QVERIFY2(!reply.isEmpty(), "no reply");
    QElapsedTimer ending;
    ending.start();
    host->closeWriteChannel();
    // Only a guard: a host held by the connection never ends on its own.
    QVERIFY2(host->waitForFinished(20000), "the host did not end while the bus was frozen");
    qInfo("ended %lld ms after its input", ending.elapsed());
    QCOMPARE(host->exitStatus(), QProcess::NormalExit);
    QCOMPARE(host->exitCode(), 0);
}

QTEST_GUILESS_MAIN(SystemFrozenBusTest)
#include "tst_systemfrozenbus.moc"
