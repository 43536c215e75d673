// SPDX-License-Identifier: MIT
#include "PluginHostRun.h"
#include "PulseServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Request texts passed to the host as its last argument. Each holds one SET intent whose slots
// give the object volume and an insType normValue. This one is increase; the next two are switch
// with a ratio of 30, and decrease.
const QString volumeUp = QStringLiteral(
    R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"object","value":"音量","normValue":"volume"},)"
    R"({"name":"insType","value":"调大","normValue":"increase"}]}]}})");
const QString volumeTo30 = QStringLiteral(
    R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"object","value":"音量","normValue":"volume"},)"
    R"({"name":"insType","value":"调到","normValue":"switch"},{"name":"ratio","value":"百分之三十","normValue":"30"}]}]}})");
const QString volumeDown = QStringLiteral(
    R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"object","value":"音量","normValue":"volume"},)"
    R"({"name":"insType","value":"调小","normValue":"decrease"}]}]}})");
// Unlike the volume requests, this one adds a device slot of microphone with insType off. The
// sound row expects it to mute the default source and leave the sink at 40 %.
const QString microphoneOff = QStringLiteral(
    R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"device","value":"麦克风","normValue":"microphone"},)"
    R"({"name":"object","value":"音量","normValue":"volume"},{"name":"insType","value":"关掉","normValue":"off"}]}]}})");

// Turns channel volumes into a fraction where 65536 is 100 %. For example, two channels at 26214
// give about 0.399994, which is within the tests' tolerance of 0.40.
double averageOf(const QList<uint> &volumes)
{
    double sum = 0;
    for (uint volume : volumes)
        sum += volume;
    // An empty list yields -1, which lies near no expected level, so a sink without channels fails
    // the comparison instead of dividing by zero.
    return volumes.isEmpty() ? -1 : sum / volumes.size() / 65536.0;
}

// One request and what must follow from it.
struct Step
{
    QString request;
    // The "code" the host's reply must carry: 0 for done, or a negative refusal code.
    int code;
    // The sink level expected after this request, as the fraction averageOf returns.
    double speakerAfter;
};

} // namespace

// Registers QList<Step> so edgeSteps_data can use it as a column type and edgeSteps can QFETCH it.
Q_DECLARE_METATYPE(QList<Step>)

// The reference host with the real plug-in changes a running sound server
// (PulseAudio, or PipeWire's PulseAudio server), as pactl then reads.
class SystemEndToEndTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void sound_data();
    void sound();
    void edgeSteps_data();
    void edgeSteps();
    void amplification_data();
    void amplification();

private:
    QJsonObject runHost(const QStringList &arguments, const QString &request);

    PulseServer m_server;
    // A copy of the shipped configuration: the sound client writes its own
    // files into the configuration directory too.
    QTemporaryDir m_configHome;
};

void SystemEndToEndTest::initTestCase()
{
    QVERIFY(m_configHome.isValid());
    // The configuration is copied before the server starts and before any row runs the host, which
    // finds it through XDG_CONFIG_HOME.
    QVERIFY(PluginHostRun::installConfiguration(m_configHome.path()));
    QVERIFY2(m_server.start(), qPrintable(m_server.name()));
    qInfo() << "Sound server:" << m_server.name();
}

void SystemEndToEndTest::cleanupTestCase()
{
    // Stops the one server that every row shares, once all rows have run.
    m_server.stop();
}

void SystemEndToEndTest::sound_data()
{
    QTest::addColumn<QStringList>("hostArguments");
    QTest::addColumn<QString>("request");
    QTest::addColumn<double>("speakerAfter");
    QTest::addColumn<bool>("microphoneMutedAfter");

    const QStringList system{QStringLiteral("--backend"), QStringLiteral("system")};
    QTest::newRow("volume up, system backend named") << system << volumeUp << 0.45 << false;
    // Run from the build tree, the host uses the simulated backend unless
    // told otherwise: the server's volume stays where it was.
    QTest::newRow("volume up, no backend named: the desktop is left alone")
        << QStringList() << volumeUp << 0.40 << false;
    QTest::newRow("volume to 30 %") << system << volumeTo30 << 0.30 << false;
    QTest::newRow("microphone off") << system << microphoneOff << 0.40 << true;
}

void SystemEndToEndTest::sound()
{
    QFETCH(QStringList, hostArguments);
    QFETCH(QString, request);
    QFETCH(double, speakerAfter);
    QFETCH(bool, microphoneMutedAfter);
    bool ok = false;
    // Every row starts from the same state: sink at 40 % and unmuted, microphone unmuted. So
    // expected levels such as 0.45 (40 plus one step of 5) hold in any row order.
    m_server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("40%")}, &ok);
    QVERIFY(ok);
    m_server.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("0")}, &ok);
    QVERIFY(ok);
    m_server.pactl({QStringLiteral("set-source-mute"), QStringLiteral("@DEFAULT_SOURCE@"), QStringLiteral("0")}, &ok);
    QVERIFY(ok);

    const QJsonObject reply = runHost(hostArguments, request);
    // toInt(-1) makes a missing "result" fail instead of reading as 0.
    QCOMPARE(reply.value(QStringLiteral("result")).toInt(-1), 0);
    QCOMPARE(reply.value(QStringLiteral("code")).toInt(), 0);

    const QList<uint> speaker = m_server.channelVolumes(PulseServer::Device::Sink);
    // The tolerance of 2/65536 allows two volume units of rounding between the percentage and the
    // server's whole-unit levels.
    QVERIFY2(qAbs(averageOf(speaker) - speakerAfter) < 2.0 / 65536, qPrintable(QString::number(averageOf(speaker))));
    QCOMPARE(m_server.isMuted(PulseServer::Device::Source), microphoneMutedAfter);
}

QJsonObject SystemEndToEndTest::runHost(const QStringList &arguments, const QString &request)
{
    QProcessEnvironment environment = m_server.environment();
    // Removing the backend variable leaves the --backend argument, or its absence, as the only
    // choice of backend. The row without one depends on this.
    environment.remove(QStringLiteral("VESTRA_ABILITY_BACKEND"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configHome.path());
    // Where the simulated backend keeps its settings when the host picks it.
    environment.insert(QStringLiteral("VESTRA_ABILITY_STATE"), m_configHome.filePath(QStringLiteral("state.json")));
    // Lets the host process start without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The arguments are copied so the request can go last without touching the caller's list.
    return PluginHostRun::reply(environment, QStringList(arguments) << request);
}

void SystemEndToEndTest::edgeSteps_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QList<Step>>("steps");

    // From 95 % one up step must land on exactly 1.0. Only the next up step is refused, with
    // -10607, and the level stays at 1.0.
    QTest::newRow("95 % up to 100 %, refused only past it")
        << QStringLiteral("95%") << QList<Step>{{volumeUp, 0, 1.0}, {volumeUp, -10607, 1.0}};
    QTest::newRow("100 % down and up again to 100 %, refused only past it")
        << QStringLiteral("100%")
        << QList<Step>{{volumeDown, 0, 0.95}, {volumeUp, 0, 1.0}, {volumeUp, -10607, 1.0}};
    // The lower bound mirrors the upper one: 5 % reaches 0.0 exactly, and the step below it is
    // refused with -10608.
    QTest::newRow("5 % down to 0 %, refused only below it")
        << QStringLiteral("5%") << QList<Step>{{volumeDown, 0, 0.0}, {volumeDown, -10608, 0.0}};
}

// The steps of 5 % reach the bounds themselves on the real server, whose
// levels are whole steps of 1/65536, and only a step past them is refused.
void SystemEndToEndTest::edgeSteps()
{
    QFETCH(QString, start);
    QFETCH(QList<Step>, steps);
    bool ok = false;
    // The sink is set to the row's start level only once. The steps that follow build on each
    // other's results.
    m_server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), start}, &ok);
    QVERIFY(ok);
    m_server.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("0")}, &ok);
    QVERIFY(ok);

    const QStringList system{QStringLiteral("--backend"), QStringLiteral("system")};
    // Each step runs its own host process. The level read after it is where the next step starts.
    for (int index = 0; index < steps.size(); ++index) {
        const Step &step = steps.at(index);
        const QJsonObject reply = runHost(system, step.request);
        const double level = averageOf(m_server.channelVolumes(PulseServer::Device::Sink));
        // 17 significant digits, so a level one unit away from 1.0 still shows as different in the
        // failure message.
        const QString where = QStringLiteral("step %1: code %2, level %3, reply %4")
                                  .arg(index + 1)
                                  .arg(reply.value(QStringLiteral("code")).toInt())
                                  .arg(level, 0, 'g', 17)
                                  .arg(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
        // toInt(1) defaults to 1, a code no row expects, so a reply without "code" fails.
        QVERIFY2(reply.value(QStringLiteral("code")).toInt(1) == step.code, qPrintable(where));
        QVERIFY2(qAbs(level - step.speakerAfter) < 2.0 / 65536, qPrintable(where));
    }
}

void SystemEndToEndTest::amplification_data()
{
    QTest::addColumn<bool>("amplified");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("speakerAfter");

    // Another program put the speaker at 130 %: without amplification it
    // may only go down, with it both ways; at 50 % the setting changes
    // nothing.
    QTest::newRow("off, 130 %, up: refused") << false << QStringLiteral("130%") << volumeUp << -10607 << 1.3;
    // Without amplification, 130 % may still go down, to 1.25. The row above shows that going up
    // is refused and the level kept at 1.3.
    QTest::newRow("off, 130 %, down") << false << QStringLiteral("130%") << volumeDown << 0 << 1.25;
    QTest::newRow("off, 50 %, up") << false << QStringLiteral("50%") << volumeUp << 0 << 0.55;
    QTest::newRow("off, 50 %, down") << false << QStringLiteral("50%") << volumeDown << 0 << 0.45;
    // With amplification on, the same 130 % goes up to 1.35. The 50 % rows expect the same results
    // whether the setting is on or off.
    QTest::newRow("on, 130 %, up") << true << QStringLiteral("130%") << volumeUp << 0 << 1.35;
    QTest::newRow("on, 130 %, down") << true << QStringLiteral("130%") << volumeDown << 0 << 1.25;
    QTest::newRow("on, 50 %, up") << true << QStringLiteral("50%") << volumeUp << 0 << 0.55;
    QTest::newRow("on, 50 %, down") << true << QStringLiteral("50%") << volumeDown << 0 << 0.45;
}

void SystemEndToEndTest::amplification()
{
    QFETCH(bool, amplified);
    QFETCH(QString, start);
    QFETCH(QString, request);
    QFETCH(int, code);
    QFETCH(double, speakerAfter);
    // This path lies under the copied configuration directory, which runHost gives the host as
    // XDG_CONFIG_HOME.
    const QString settingsFile = m_configHome.filePath(QStringLiteral("vestra/system-ability.conf"));
    {
        // The QSettings lives in its own block, so it is synced and destroyed before the host
        // process reads the file.
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("audio/amplification"), amplified);
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    // Removes the file when the row ends, also when a later check fails, so other rows and tests
    // run without it.
    auto cleanup = qScopeGuard([&settingsFile] { QFile::remove(settingsFile); });
    bool ok = false;
    m_server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), start}, &ok);
    QVERIFY(ok);
    m_server.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("0")}, &ok);
    QVERIFY(ok);

    const QJsonObject reply = runHost({QStringLiteral("--backend"), QStringLiteral("system")}, request);
    const double level = averageOf(m_server.channelVolumes(PulseServer::Device::Sink));
    const QString where = QStringLiteral("level %1, reply %2")
                              .arg(level, 0, 'g', 17)
                              .arg(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
    QVERIFY2(reply.value(QStringLiteral("code")).toInt(1) == code, qPrintable(where));
    QVERIFY2(qAbs(level - speakerAfter) < 2.0 / 65536, qPrintable(where));
    // Only refused rows check the text shown to the person.
    if (code == -10607) {
        // The range the person may ask for, not the level found.
        QVERIFY2(reply.value(QStringLiteral("displayText")).toString().contains(QStringLiteral("0至100")),
                 qPrintable(where));
    }
}

QTEST_GUILESS_MAIN(SystemEndToEndTest)
#include "tst_systemendtoend.moc"
