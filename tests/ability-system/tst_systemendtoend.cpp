#include "PulseServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString volumeUp = QStringLiteral(
    R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"object","value":"音量","normValue":"volume"},)"
    R"({"name":"insType","value":"调大","normValue":"increase"}]}]}})");
const QString volumeTo30 = QStringLiteral(
    R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"object","value":"音量","normValue":"volume"},)"
    R"({"name":"insType","value":"调到","normValue":"switch"},{"name":"ratio","value":"百分之三十","normValue":"30"}]}]}})");
const QString microphoneOff = QStringLiteral(
    R"({"intent":{"semantic":[{"intent":"SET","slots":[{"name":"device","value":"麦克风","normValue":"microphone"},)"
    R"({"name":"object","value":"音量","normValue":"volume"},{"name":"insType","value":"关掉","normValue":"off"}]}]}})");

double averageOf(const QList<uint> &volumes)
{
    double sum = 0;
    for (uint volume : volumes)
        sum += volume;
    return volumes.isEmpty() ? -1 : sum / volumes.size() / 65536.0;
}

} // namespace

// The reference host with the real plug-in changes a running PulseAudio
// daemon, as pactl then reads.
class SystemEndToEndTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void sound_data();
    void sound();

private:
    PulseServer m_server;
    // A copy of the shipped configuration: the sound client writes its own
    // files into the configuration directory too.
    QTemporaryDir m_configHome;
};

void SystemEndToEndTest::initTestCase()
{
    QVERIFY(m_configHome.isValid());
    const QString directory = m_configHome.filePath(QStringLiteral("vestra-aiassistant-plugins"));
    QVERIFY(QDir().mkpath(directory));
    QVERIFY(QFile::copy(QStringLiteral(CONFIG_FILE), directory + QStringLiteral("/control-center-plugin.json")));
    QVERIFY(m_server.start());
}

void SystemEndToEndTest::cleanupTestCase()
{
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
    QTest::newRow("volume up, no backend named") << QStringList() << volumeUp << 0.45 << false;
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
    m_server.pactl({QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("40%")}, &ok);
    QVERIFY(ok);
    m_server.pactl({QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), QStringLiteral("0")}, &ok);
    QVERIFY(ok);
    m_server.pactl({QStringLiteral("set-source-mute"), QStringLiteral("@DEFAULT_SOURCE@"), QStringLiteral("0")}, &ok);
    QVERIFY(ok);

    QProcessEnvironment environment = m_server.environment();
    environment.remove(QStringLiteral("VESTRA_ABILITY_BACKEND"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_configHome.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(PLUGIN_HOST), hostArguments << request);
    // Only a guard against a hanging host.
    QVERIFY(host.waitForFinished(60000));
    QCOMPARE(host.exitCode(), 0);
    const QJsonObject reply = QJsonDocument::fromJson(host.readAllStandardOutput().trimmed()).object();
    QVERIFY2(reply.value(QStringLiteral("result")) == 0, host.readAllStandardError().constData());
    QCOMPARE(reply.value(QStringLiteral("code")).toInt(), 0);

    const QList<uint> speaker = m_server.channelVolumes(PulseServer::Device::Sink);
    QVERIFY2(qAbs(averageOf(speaker) - speakerAfter) < 2.0 / 65536, qPrintable(QString::number(averageOf(speaker))));
    QCOMPARE(m_server.isMuted(PulseServer::Device::Source), microphoneMutedAfter);
}

QTEST_GUILESS_MAIN(SystemEndToEndTest)
#include "tst_systemendtoend.moc"
