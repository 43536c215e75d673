// SPDX-License-Identifier: MIT
#include "PulseClient.h"
#include "PulseServer.h"
#include "ScopedAbility.h"
#include "SystemStatus.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using Operation = std::function<int(ControlCenterAbility &)>;
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(PulseServer::Device)

namespace {

// How the tests reach one of the two devices through the ability object.
struct DeviceAccess
{
    int (ControlCenterAbility::*getVolume)(double &);
    int (ControlCenterAbility::*setVolume)(double);
    int (ControlCenterAbility::*getMute)(bool &);
    int (ControlCenterAbility::*setMute)(bool);
};

DeviceAccess accessTo(PulseServer::Device device)
{
    if (device == PulseServer::Device::Sink)
        return {&ControlCenterAbility::getSpkVolume, &ControlCenterAbility::setSpkVolume,
                &ControlCenterAbility::getSpkMute, &ControlCenterAbility::setSpkMute};
    return {&ControlCenterAbility::getMicVolume, &ControlCenterAbility::setMicVolume,
            &ControlCenterAbility::getMicMute, &ControlCenterAbility::setMicMute};
}

QString kind(PulseServer::Device device)
{
    return device == PulseServer::Device::Sink ? QStringLiteral("sink") : QStringLiteral("source");
}

QString defaultName(PulseServer::Device device)
{
    return device == PulseServer::Device::Sink ? QStringLiteral("@DEFAULT_SINK@") : QStringLiteral("@DEFAULT_SOURCE@");
}

double averageOf(const QList<uint> &volumes)
{
    double sum = 0;
    for (uint volume : volumes)
        sum += volume;
    return volumes.isEmpty() ? -1 : sum / volumes.size() / 65536.0;
}

bool isGenericFailure(int status)
{
    return status <= -1 && status >= -9999;
}

// Every sound operation, with the failure it must report when no server is
// there to answer.
void addEverySoundOperation()
{
    QTest::newRow("getSpkVolume") << Operation([](ControlCenterAbility &a) { double v = 0; return a.getSpkVolume(v); });
    QTest::newRow("setSpkVolume") << Operation([](ControlCenterAbility &a) { return a.setSpkVolume(0.4); });
    QTest::newRow("getSpkMute") << Operation([](ControlCenterAbility &a) { bool m = false; return a.getSpkMute(m); });
    QTest::newRow("setSpkMute") << Operation([](ControlCenterAbility &a) { return a.setSpkMute(true); });
    QTest::newRow("getMicVolume") << Operation([](ControlCenterAbility &a) { double v = 0; return a.getMicVolume(v); });
    QTest::newRow("setMicVolume") << Operation([](ControlCenterAbility &a) { return a.setMicVolume(0.4); });
    QTest::newRow("getMicMute") << Operation([](ControlCenterAbility &a) { bool m = false; return a.getMicMute(m); });
    QTest::newRow("setMicMute") << Operation([](ControlCenterAbility &a) { return a.setMicMute(true); });
}

// Asks `shown` (another client asking the server) again every 20 ms until
// it holds, for at most 10 s: PipeWire's PulseAudio server shows other
// clients a change a moment after it answered the client that made it.
bool shownWithin10s(const std::function<bool()> &shown)
{
    QElapsedTimer timer;
    timer.start();
    while (!shown()) {
        if (timer.elapsed() >= 10000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace

// The system backend's speaker and microphone against a real sound server
// (PulseAudio, or PipeWire's PulseAudio server), checked with pactl.
class SystemSoundTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void volumeRoundTrip_data();
    void volumeRoundTrip();
    void levelsSetElsewhere_data();
    void levelsSetElsewhere();
    void balanceKept_data();
    void balanceKept();
    void channelsHeldAtMaximum_data();
    void channelsHeldAtMaximum();
    void muteRoundTrip_data();
    void muteRoundTrip();
    void changeRightAfterAnother_data();
    void changeRightAfterAnother();
    void readRightAfterAnother_data();
    void readRightAfterAnother();
    void limits_data();
    void limits();
    void microphoneMissing_data();
    void microphoneMissing();
    void serverKilled_data();
    void serverKilled();
    void serverFrozen();
    void oneDeadlineForAllOperations();
    void changesElsewhereFollowed_data();
    void changesElsewhereFollowed();
    void stepsAtOnce_data();
    void stepsAtOnce();
    void defaultSinkSwitched();
    void defaultSinkRemoved();
    void budgetKeptBetweenUses();
    void levelAfterRestart();

private:
    void setChannels(PulseServer::Device device, const QStringList &percents);
    // Mutes or unmutes the device by another program, as setChannels() sets
    // its level.
    void setMutedElsewhere(PulseServer::Device device, bool muted);
    // A second null sink, made the default; its module's number.
    QString addDefaultSink(const QString &name);
    QList<uint> sinkChannels(const QString &name) const;
    QString defaultSink() const;
    void setAmplification(bool enabled);

    PulseServer m_server;
};

void SystemSoundTest::initTestCase()
{
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    m_server.useInThisProcess();
    QVERIFY2(m_server.start(), qPrintable(m_server.name()));
    qInfo() << "Sound server:" << m_server.name();
}

void SystemSoundTest::cleanupTestCase()
{
    m_server.stop();
}

void SystemSoundTest::setChannels(PulseServer::Device device, const QStringList &percents)
{
    bool ok = false;
    m_server.pactl(QStringList{QStringLiteral("set-%1-volume").arg(kind(device)), defaultName(device)} + percents, &ok);
    QVERIFY(ok);
    // pactl returns once the server took the change; PipeWire's pulse
    // server reports it to other clients only once the node has it, a
    // moment later. The level is another program's from then on.
    const auto shown = [&] {
        const QString text = QString::fromUtf8(
                m_server.pactl({QStringLiteral("get-%1-volume").arg(kind(device)), defaultName(device)}));
        // "front-left: 32768 /  50% / -18.06 dB": each channel's value and
        // percentage, compared as the level was given.
        QRegularExpressionMatchIterator it =
                QRegularExpression(QStringLiteral(":\\s*(\\d+)\\s*/\\s*(\\d+%)\\s*/")).globalMatch(text);
        int channel = 0;
        for (; it.hasNext(); ++channel) {
            const QRegularExpressionMatch match = it.next();
            const QString wanted = percents.value(channel, percents.last());
            if (match.captured(wanted.endsWith(QLatin1Char('%')) ? 2 : 1) != wanted)
                return false;
        }
        return channel > 0;
    };
    QVERIFY2(shownWithin10s(shown), "the server never showed the level set");
}

void SystemSoundTest::setMutedElsewhere(PulseServer::Device device, bool muted)
{
    bool ok = false;
    m_server.pactl({QStringLiteral("set-%1-mute").arg(kind(device)), defaultName(device),
                    muted ? QStringLiteral("1") : QStringLiteral("0")},
                   &ok);
    QVERIFY(ok);
    QVERIFY2(shownWithin10s([&] { return m_server.isMuted(device) == muted; }),
             "the server never showed the mute state set");
}

void SystemSoundTest::setAmplification(bool enabled)
{
    // The file docs/system-backend.md names, in the configuration directory the server
    // set up for this process.
    QSettings settings(m_server.configDirectory() + QStringLiteral("/vestra/system-ability.conf"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("audio/amplification"), enabled);
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
}

void SystemSoundTest::volumeRoundTrip_data()
{
    QTest::addColumn<PulseServer::Device>("device");
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("expected");

    QTest::newRow("speaker silent") << PulseServer::Device::Sink << 0.0 << 0.0;
    QTest::newRow("speaker 5 %") << PulseServer::Device::Sink << 0.05 << 0.05;
    QTest::newRow("speaker 37 %") << PulseServer::Device::Sink << 0.37 << 0.37;
    QTest::newRow("speaker full") << PulseServer::Device::Sink << 1.0 << 1.0;
    QTest::newRow("speaker above its maximum is kept at it") << PulseServer::Device::Sink << 1.2 << 1.0;
    QTest::newRow("microphone 33 %") << PulseServer::Device::Source << 0.33 << 0.33;
    QTest::newRow("microphone 7 %") << PulseServer::Device::Source << 0.07 << 0.07;
    QTest::newRow("microphone below zero is kept at zero") << PulseServer::Device::Source << -0.5 << 0.0;
}

void SystemSoundTest::volumeRoundTrip()
{
    QFETCH(PulseServer::Device, device);
    QFETCH(double, level);
    QFETCH(double, expected);
    const DeviceAccess access = accessTo(device);
    setChannels(device, {QStringLiteral("50%")});

    QCOMPARE((*createAbility().*access.setVolume)(level), 0);
    const QList<uint> channels = m_server.channelVolumes(device);
    QCOMPARE(channels.size(), 2);
    QVERIFY2(qAbs(averageOf(channels) - expected) < 2.0 / 65536, qPrintable(QString::number(averageOf(channels))));
    QCOMPARE(channels.at(0), channels.at(1));

    double read = -1;
    QCOMPARE((*createAbility().*access.getVolume)(read), 0);
    // Read back as set, not a step of the server's scale above it: a level
    // one step over 95 % plus a step of 5 % would be refused as over 100 %.
    QCOMPARE(read, expected);
    // Shown as a whole percent, cut off: what was set must not read as one less.
    QCOMPARE(int(read * 100), qRound(expected * 100));
}

void SystemSoundTest::levelsSetElsewhere_data()
{
    QTest::addColumn<PulseServer::Device>("device");
    QTest::addColumn<QStringList>("percents");
    QTest::addColumn<double>("level");

    QTest::newRow("speaker 5 %") << PulseServer::Device::Sink << QStringList{QStringLiteral("5%")} << 0.05;
    QTest::newRow("speaker 95 %") << PulseServer::Device::Sink << QStringList{QStringLiteral("95%")} << 0.95;
    QTest::newRow("speaker 40/60 %") << PulseServer::Device::Sink
                                     << QStringList{QStringLiteral("40%"), QStringLiteral("60%")} << 0.5;
    QTest::newRow("microphone 33 %") << PulseServer::Device::Source << QStringList{QStringLiteral("33%")} << 0.33;
    // Not a whole hundredth of a percent: read as it is.
    QTest::newRow("speaker 12345 of 65536") << PulseServer::Device::Sink << QStringList{QStringLiteral("12345")}
                                            << 12345.0 / 65536;
}

// Levels another program set in whole percents read as those percents.
void SystemSoundTest::levelsSetElsewhere()
{
    QFETCH(PulseServer::Device, device);
    QFETCH(QStringList, percents);
    QFETCH(double, level);
    setChannels(device, percents);
    double read = -1;
    QCOMPARE((*createAbility().*accessTo(device).getVolume)(read), 0);
    QCOMPARE(read, level);
}

void SystemSoundTest::balanceKept_data()
{
    QTest::addColumn<PulseServer::Device>("device");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("rightPerLeft");

    QTest::newRow("speaker louder on the right") << PulseServer::Device::Sink
                                                 << QStringList{QStringLiteral("30%"), QStringLiteral("60%")} << 0.6 << 2.0;
    QTest::newRow("microphone louder on the left") << PulseServer::Device::Source
                                                   << QStringList{QStringLiteral("80%"), QStringLiteral("20%")} << 0.25 << 0.25;
    QTest::newRow("a silent channel stays silent") << PulseServer::Device::Sink
                                                   << QStringList{QStringLiteral("50%"), QStringLiteral("0%")} << 0.3 << 0.0;
    QTest::newRow("from silence both channels rise alike") << PulseServer::Device::Sink
                                                           << QStringList{QStringLiteral("0%"), QStringLiteral("0%")} << 0.4 << 1.0;
}

void SystemSoundTest::balanceKept()
{
    QFETCH(PulseServer::Device, device);
    QFETCH(QStringList, before);
    QFETCH(double, level);
    QFETCH(double, rightPerLeft);
    setChannels(device, before);

    QCOMPARE((*createAbility().*accessTo(device).setVolume)(level), 0);
    const QList<uint> channels = m_server.channelVolumes(device);
    QCOMPARE(channels.size(), 2);
    QVERIFY2(qAbs(averageOf(channels) - level) < 2.0 / 65536, qPrintable(QString::number(averageOf(channels))));
    QVERIFY2(qAbs(double(channels.at(1)) - rightPerLeft * channels.at(0)) <= 2.0,
             qPrintable(QStringLiteral("%1 %2").arg(channels.at(0)).arg(channels.at(1))));
}

void SystemSoundTest::channelsHeldAtMaximum_data()
{
    QTest::addColumn<PulseServer::Device>("device");
    QTest::addColumn<bool>("amplification");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");

    QTest::newRow("speaker 30/60 to 90 %: the right channel stops at 100 %")
        << PulseServer::Device::Sink << false << QStringList{QStringLiteral("30%"), QStringLiteral("60%")} << 0.9
        << 0.6 << 1.0;
    QTest::newRow("amplified speaker 40/60 to 130 %: the right channel stops at 150 %")
        << PulseServer::Device::Sink << true << QStringList{QStringLiteral("40%"), QStringLiteral("60%")} << 1.3
        << 1.04 << 1.5;
    QTest::newRow("microphone 80/20 to 100 %: the left channel stops at 100 %")
        << PulseServer::Device::Source << false << QStringList{QStringLiteral("80%"), QStringLiteral("20%")} << 1.0
        << 1.0 << 0.4;
}

// No channel goes past the device's maximum; the others keep their share.
void SystemSoundTest::channelsHeldAtMaximum()
{
    QFETCH(PulseServer::Device, device);
    QFETCH(bool, amplification);
    QFETCH(QStringList, before);
    QFETCH(double, level);
    QFETCH(double, left);
    QFETCH(double, right);
    setAmplification(amplification);
    auto cleanup = qScopeGuard([this] { setAmplification(false); });
    setChannels(device, before);

    QCOMPARE((*createAbility().*accessTo(device).setVolume)(level), 0);
    const QList<uint> channels = m_server.channelVolumes(device);
    QCOMPARE(channels.size(), 2);
    QVERIFY2(qAbs(channels.at(0) / 65536.0 - left) < 2.0 / 65536 && qAbs(channels.at(1) / 65536.0 - right) < 2.0 / 65536,
             qPrintable(QStringLiteral("%1 %2").arg(channels.at(0)).arg(channels.at(1))));
}

void SystemSoundTest::muteRoundTrip_data()
{
    QTest::addColumn<PulseServer::Device>("device");
    QTest::addColumn<bool>("mute");

    QTest::newRow("speaker muted") << PulseServer::Device::Sink << true;
    QTest::newRow("speaker unmuted") << PulseServer::Device::Sink << false;
    QTest::newRow("microphone muted") << PulseServer::Device::Source << true;
    QTest::newRow("microphone unmuted") << PulseServer::Device::Source << false;
}

void SystemSoundTest::muteRoundTrip()
{
    QFETCH(PulseServer::Device, device);
    QFETCH(bool, mute);
    const DeviceAccess access = accessTo(device);

    // Changed here, seen by pactl.
    setMutedElsewhere(device, !mute);
    QCOMPARE((*createAbility().*access.setMute)(mute), 0);
    QCOMPARE(m_server.isMuted(device), mute);

    // Changed by pactl, seen here.
    setMutedElsewhere(device, !mute);
    bool read = mute;
    QCOMPARE((*createAbility().*access.getMute)(read), 0);
    QCOMPARE(read, !mute);
}

void SystemSoundTest::changeRightAfterAnother_data()
{
    QTest::addColumn<PulseServer::Device>("device");
    QTest::addColumn<bool>("volume");

    QTest::newRow("speaker mute") << PulseServer::Device::Sink << false;
    QTest::newRow("microphone mute") << PulseServer::Device::Source << false;
    QTest::newRow("speaker volume") << PulseServer::Device::Sink << true;
    QTest::newRow("microphone volume") << PulseServer::Device::Source << true;
}

// Another program changes a device, and a request right after it changes
// the device back to what it was before: the request's change is what the
// device keeps, never one the server took for a repeat of what it had
// (PipeWire compares a change with its own copy of the device, which may
// not yet know of the other program's change). The other program keeps its
// connection open, so its changes come as close before ours as they can.
void SystemSoundTest::changeRightAfterAnother()
{
    QFETCH(PulseServer::Device, device);
    QFETCH(bool, volume);
    const DeviceAccess access = accessTo(device);
    PulseClient other;
    QVERIFY(other.isReady());
    const double ours = 0.4;
    const double theirs = 0.7;
    if (volume)
        QCOMPARE((*createAbility().*access.setVolume)(ours), 0);
    else
        QCOMPARE((*createAbility().*access.setMute)(false), 0);

    for (int round = 0; round < 10; ++round) {
        const ScopedAbility ability = createAbility();
        if (volume) {
            QVERIFY(other.setVolume(device, theirs));
            QCOMPARE((*ability.*access.setVolume)(ours), 0);
            // Read by a new connection, after whatever was still on its way.
            const QList<uint> channels = m_server.channelVolumes(device);
            QVERIFY2(qAbs(averageOf(channels) - ours) < 2.0 / 65536,
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(averageOf(channels))));
        } else {
            QVERIFY(other.setMute(device, true));
            QCOMPARE((*ability.*access.setMute)(false), 0);
            QVERIFY2(!m_server.isMuted(device), qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }
}

void SystemSoundTest::readRightAfterAnother_data()
{
    changesElsewhereFollowed_data();
}

// Another program's change, answered to it, is what a new ability object
// reads right after: the first read of an object sees every change the
// server made before it, however close before, and so does the step made
// from it (it is not refused as a level changed since). PipeWire's server
// answers a change before its copy of the device has it, and shows it to
// no client until then: there the read comes once another client sees it.
void SystemSoundTest::readRightAfterAnother()
{
    QFETCH(PulseServer::Device, device);
    const DeviceAccess access = accessTo(device);
    PulseClient other;
    QVERIFY(other.isReady());
    for (int round = 0; round < 40; ++round) {
        const double theirs = round % 2 ? 0.35 : 0.65;
        QVERIFY(other.setVolume(device, theirs));
        if (m_server.isPipeWire())
            QTRY_VERIFY(qAbs(averageOf(m_server.channelVolumes(device)) - theirs) < 2.0 / 65536);
        const ScopedAbility ability = createAbility();
        double read = -1;
        QCOMPARE((*ability.*access.getVolume)(read), 0);
        QVERIFY2(read == theirs, qPrintable(QStringLiteral("round %1: %2").arg(round).arg(read)));
        QCOMPARE((*ability.*access.setVolume)(read + 0.05), 0);
        QVERIFY2(qAbs(averageOf(m_server.channelVolumes(device)) - (theirs + 0.05)) < 2.0 / 65536,
                 qPrintable(QStringLiteral("round %1").arg(round)));
    }
}

void SystemSoundTest::limits_data()
{
    QTest::addColumn<bool>("amplification");
    QTest::addColumn<double>("speakerMaximum");
    QTest::addColumn<double>("speakerAt130");

    QTest::newRow("normal") << false << 1.0 << 1.0;
    QTest::newRow("amplified") << true << 1.5 << 1.3;
}

void SystemSoundTest::limits()
{
    QFETCH(bool, amplification);
    QFETCH(double, speakerMaximum);
    QFETCH(double, speakerAt130);
    setAmplification(amplification);
    auto cleanup = qScopeGuard([this] { setAmplification(false); });
    setChannels(PulseServer::Device::Sink, {QStringLiteral("50%")});
    setChannels(PulseServer::Device::Source, {QStringLiteral("50%")});

    const ScopedAbility ability = createAbility();
    QCOMPARE(ability->getSpkMaxVolume(), speakerMaximum);
    QCOMPARE(ability->getSpkMinVolume(), 0.0);
    QCOMPARE(ability->getMicMaxVolume(), 1.0);
    QCOMPARE(ability->getMicMinVolume(), 0.0);

    QCOMPARE(ability->setSpkVolume(1.3), 0);
    QVERIFY(qAbs(averageOf(m_server.channelVolumes(PulseServer::Device::Sink)) - speakerAt130) < 2.0 / 65536);
    QCOMPARE(ability->setMicVolume(1.3), 0);
    QVERIFY(qAbs(averageOf(m_server.channelVolumes(PulseServer::Device::Source)) - 1.0) < 2.0 / 65536);
}

void SystemSoundTest::microphoneMissing_data()
{
    QTest::addColumn<Operation>("operation");

    QTest::newRow("getMicVolume") << Operation([](ControlCenterAbility &a) { double v = 0; return a.getMicVolume(v); });
    QTest::newRow("setMicVolume") << Operation([](ControlCenterAbility &a) { return a.setMicVolume(0.4); });
    QTest::newRow("getMicMute") << Operation([](ControlCenterAbility &a) { bool m = false; return a.getMicMute(m); });
    QTest::newRow("setMicMute") << Operation([](ControlCenterAbility &a) { return a.setMicMute(true); });
}

// Without an input the default source is the output's monitor, which is no
// microphone.
void SystemSoundTest::microphoneMissing()
{
    QFETCH(Operation, operation);
    QVERIFY(m_server.removeSource());
    auto reload = qScopeGuard([this] { QVERIFY(m_server.restoreSource()); });
    QTRY_VERIFY(m_server.pactl({QStringLiteral("get-default-source")}).contains("monitor"));
    const QList<uint> monitorBefore = m_server.channelVolumes(PulseServer::Device::Source);

    QCOMPARE(operation(*createAbility()), -10602);
    QCOMPARE(m_server.channelVolumes(PulseServer::Device::Source), monitorBefore);
    double speaker = -1;
    QCOMPARE(createAbility()->getSpkVolume(speaker), 0);
}

void SystemSoundTest::serverKilled_data()
{
    QTest::addColumn<Operation>("operation");
    addEverySoundOperation();
}

// A server that died is reported at once; one started again is used again.
void SystemSoundTest::serverKilled()
{
    QFETCH(Operation, operation);
    double volume = -1;
    QCOMPARE(createAbility()->getSpkVolume(volume), 0);

    m_server.kill();
    QElapsedTimer timer;
    timer.start();
    const int status = operation(*createAbility());
    QVERIFY2(isGenericFailure(status), qPrintable(QString::number(status)));
    QVERIFY2(timer.elapsed() < 3000, "waited without bound");

    QVERIFY(m_server.start());
    QCOMPARE(operation(*createAbility()), 0);
    QCOMPARE(createAbility()->getSpkVolume(volume), 0);
    QVERIFY(qAbs(volume - averageOf(m_server.channelVolumes(PulseServer::Device::Sink))) < 2.0 / 65536);
}

// A server that hangs gets a bounded wait, and is used again when it answers.
void SystemSoundTest::serverFrozen()
{
    QCOMPARE(createAbility()->setSpkVolume(0.6), 0);
    m_server.pause();
    auto thaw = qScopeGuard([this] { m_server.resume(); });

    QElapsedTimer timer;
    timer.start();
    double volume = -1;
    const int status = createAbility()->getSpkVolume(volume);
    QVERIFY2(isGenericFailure(status), qPrintable(QString::number(status)));
    QVERIFY2(timer.elapsed() < 3000, "waited without bound");
    QCOMPARE(volume, -1.0);

    m_server.resume();
    QCOMPARE(createAbility()->setSpkVolume(0.45), 0);
    QVERIFY(qAbs(averageOf(m_server.channelVolumes(PulseServer::Device::Sink)) - 0.45) < 2.0 / 65536);
}

// A volume step makes several calls on one ability object; against a server
// that stopped answering they share one deadline instead of waiting their
// own one after the other.
void SystemSoundTest::oneDeadlineForAllOperations()
{
    QCOMPARE(createAbility()->setSpkVolume(0.5), 0);
    m_server.pause();
    auto thaw = qScopeGuard([this] { m_server.resume(); });

    QElapsedTimer timer;
    timer.start();
    const ScopedAbility ability = createAbility();
    double volume = -1;
    bool muted = true;
    QVERIFY(isGenericFailure(ability->getSpkVolume(volume)));
    QVERIFY(isGenericFailure(ability->getSpkMute(muted)));
    QVERIFY(isGenericFailure(ability->setSpkMute(false)));
    QVERIFY(isGenericFailure(ability->setSpkVolume(0.55)));
    QVERIFY(isGenericFailure(ability->getMicVolume(volume)));
    // One deadline of 1 s, not five: only a guard against waits in a row.
    QVERIFY2(timer.elapsed() < 1500, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(volume, -1.0);
}

void SystemSoundTest::changesElsewhereFollowed_data()
{
    QTest::addColumn<PulseServer::Device>("device");

    QTest::newRow("speaker") << PulseServer::Device::Sink;
    QTest::newRow("microphone") << PulseServer::Device::Source;
}

// An object that has read a device is told of later changes by another
// client without asking again, and its next change starts from them.
void SystemSoundTest::changesElsewhereFollowed()
{
    QFETCH(PulseServer::Device, device);
    const DeviceAccess access = accessTo(device);
    setChannels(device, {QStringLiteral("50%")});
    setMutedElsewhere(device, false);

    const ScopedAbility ability = createAbility();
    double volume = -1;
    bool muted = true;
    QCOMPARE((*ability.*access.getVolume)(volume), 0);
    QCOMPARE(volume, 0.5);
    QCOMPARE((*ability.*access.getMute)(muted), 0);
    QCOMPARE(muted, false);

    setChannels(device, {QStringLiteral("20%"), QStringLiteral("40%")});
    setMutedElsewhere(device, true);
    QTRY_VERIFY((*ability.*access.getMute)(muted) == 0 && muted);
    QCOMPARE((*ability.*access.getVolume)(volume), 0);
    QCOMPARE(volume, 0.3);

    // The balance of the new level is kept, not that of the level read first.
    QCOMPARE((*ability.*access.setVolume)(0.6), 0);
    const QList<uint> channels = m_server.channelVolumes(device);
    QCOMPARE(channels.size(), 2);
    QVERIFY2(qAbs(channels.at(0) / 65536.0 - 0.4) < 2.0 / 65536 && qAbs(channels.at(1) / 65536.0 - 0.8) < 2.0 / 65536,
             qPrintable(QStringLiteral("%1 %2").arg(channels.at(0)).arg(channels.at(1))));
    QCOMPARE((*ability.*access.getVolume)(volume), 0);
    QCOMPARE(volume, 0.6);
    QCOMPARE((*ability.*access.setMute)(false), 0);
    QCOMPARE(m_server.isMuted(device), false);
}

void SystemSoundTest::stepsAtOnce_data()
{
    QTest::addColumn<PulseServer::Device>("device");
    QTest::addColumn<bool>("otherProgram");

    QTest::newRow("speaker, threads of this process") << PulseServer::Device::Sink << false;
    QTest::newRow("microphone, threads of this process") << PulseServer::Device::Source << false;
    QTest::newRow("speaker, another program between") << PulseServer::Device::Sink << true;
    QTest::newRow("microphone, another program between") << PulseServer::Device::Source << true;
}

// A step is the level read plus one step, written as the new level. Steps
// taken at once, by several threads or with another program's change
// between the read and the write, are never lost while reported done: the
// level ends at what the start and the steps reported done make.
void SystemSoundTest::stepsAtOnce()
{
    QFETCH(PulseServer::Device, device);
    QFETCH(bool, otherProgram);
    const DeviceAccess access = accessTo(device);
    setChannels(device, {QStringLiteral("30%")});
    const double step = 0.01;

    if (otherProgram) {
        PulseClient other;
        QVERIFY(other.isReady());
        const ScopedAbility watcher = createAbility();
        const ScopedAbility stepper = createAbility();
        double level = -1;
        QCOMPARE((*stepper.*access.getVolume)(level), 0);
        QCOMPARE(level, 0.3);
        QVERIFY(other.setVolume(device, 0.6));
        // Once this process has heard of it: the step from 0.3 is no step
        // from what the device holds now.
        QTRY_VERIFY((*watcher.*access.getVolume)(level) == 0 && level == 0.6);
        QVERIFY(isGenericFailure((*stepper.*access.setVolume)(0.3 + step)));
        QVERIFY(qAbs(averageOf(m_server.channelVolumes(device)) - 0.6) < 2.0 / 65536);
        return;
    }

    const int threadCount = 4;
    const int stepsEach = 5;
    QAtomicInt done = 0;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back(QThread::create([&] {
            for (int i = 0; i < stepsEach; ++i) {
                const ScopedAbility ability = createAbility();
                double level = 0;
                if ((*ability.*access.getVolume)(level) == 0 && (*ability.*access.setVolume)(level + step) == 0)
                    done.fetchAndAddOrdered(1);
            }
        }));
    }
    for (const auto &thread : threads)
        thread->start();
    bool ended = true;
    for (const auto &thread : threads)
        ended = thread->wait(30000) && ended;
    QVERIFY(ended);
    QVERIFY(done.loadAcquire() > 0);
    const double expected = 0.3 + done.loadAcquire() * step;
    const double level = averageOf(m_server.channelVolumes(device));
    QVERIFY2(qAbs(level - expected) < 0.0005,
             qPrintable(QStringLiteral("%1 steps done, level %2").arg(done.loadAcquire()).arg(level)));
}

QString SystemSoundTest::defaultSink() const
{
    return QString::fromUtf8(m_server.pactl({QStringLiteral("get-default-sink")}).trimmed());
}

QList<uint> SystemSoundTest::sinkChannels(const QString &name) const
{
    const QString text = QString::fromUtf8(m_server.pactl({QStringLiteral("get-sink-volume"), name}));
    QList<uint> volumes;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral(":\\s*(\\d+)\\s*/")).globalMatch(text);
    while (it.hasNext())
        volumes << it.next().captured(1).toUInt();
    return volumes;
}

QString SystemSoundTest::addDefaultSink(const QString &name)
{
    bool ok = false;
    const QString module = QString::fromUtf8(
        m_server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                        QStringLiteral("sink_name=") + name, QStringLiteral("channel_map=front-left,front-right")},
                       &ok)
            .trimmed());
    if (!ok)
        return {};
    m_server.pactl({QStringLiteral("set-sink-volume"), name, QStringLiteral("20%")}, &ok);
    m_server.pactl({QStringLiteral("set-default-sink"), name}, &ok);
    // The default the server reports, and the one "@DEFAULT_SINK@" stands
    // for: on PipeWire the session manager makes the chosen default the
    // effective one a moment later (the callers give the sinks different
    // levels, so equal levels mean the same sink).
    const auto isDefault = [this, &name] {
        return defaultSink() == name && sinkChannels(QStringLiteral("@DEFAULT_SINK@")) == sinkChannels(name);
    };
    return shownWithin10s(isDefault) ? module : QString();
}

// Another output made the default: read and changed, the one before left alone.
void SystemSoundTest::defaultSinkSwitched()
{
    const QString first = defaultSink();
    QVERIFY(!first.isEmpty());
    setChannels(PulseServer::Device::Sink, {QStringLiteral("50%")});
    const ScopedAbility before = createAbility();
    double volume = -1;
    QCOMPARE(before->getSpkVolume(volume), 0);
    QCOMPARE(volume, 0.5);

    // Another program connected since before the switch.
    PulseClient witness("test-witness");
    QVERIFY(witness.isReady());
    const QString module = addDefaultSink(QStringLiteral("second-sink"));
    QVERIFY(!module.isEmpty());
    auto cleanup = qScopeGuard([&] {
        m_server.pactl({QStringLiteral("set-default-sink"), first});
        m_server.pactl({QStringLiteral("unload-module"), module});
        QTRY_COMPARE(defaultSink(), first);
    });

    // Seen by the object that read the first one, and by a new one.
    QTRY_VERIFY2(before->getSpkVolume(volume) == 0 && volume == 0.2,
                 qPrintable(QStringLiteral("level %1; the default another program connected before is told of: %2")
                                .arg(volume).arg(QString::fromStdString(witness.defaultSinkName()))));
    QCOMPARE(createAbility()->getSpkVolume(volume), 0);
    QCOMPARE(volume, 0.2);
    QCOMPARE(createAbility()->setSpkVolume(0.35), 0);
    QVERIFY(qAbs(averageOf(sinkChannels(QStringLiteral("second-sink"))) - 0.35) < 2.0 / 65536);
    QVERIFY(qAbs(averageOf(sinkChannels(first)) - 0.5) < 2.0 / 65536);
}

// The default output taken away: the next change goes to the one that
// takes its place, also from objects that had read the one removed.
void SystemSoundTest::defaultSinkRemoved()
{
    const QString first = defaultSink();
    QVERIFY(!first.isEmpty());
    setChannels(PulseServer::Device::Sink, {QStringLiteral("50%")});
    QString module = addDefaultSink(QStringLiteral("removed-sink"));
    QVERIFY(!module.isEmpty());
    auto cleanup = qScopeGuard([&] {
        if (!module.isEmpty())
            m_server.pactl({QStringLiteral("unload-module"), module});
        m_server.pactl({QStringLiteral("set-default-sink"), first});
    });
    const ScopedAbility watcher = createAbility();
    const ScopedAbility stepper = createAbility();
    double volume = -1;
    QCOMPARE(watcher->getSpkVolume(volume), 0);
    QCOMPARE(volume, 0.2);
    QCOMPARE(stepper->getSpkVolume(volume), 0);
    QCOMPARE(volume, 0.2);

    bool ok = false;
    m_server.pactl({QStringLiteral("unload-module"), module}, &ok);
    QVERIFY(ok);
    module.clear();
    QTRY_COMPARE(defaultSink(), first);

    QCOMPARE(stepper->setSpkVolume(0.4), 0);
    QVERIFY(qAbs(averageOf(sinkChannels(first)) - 0.4) < 2.0 / 65536);
    QTRY_VERIFY(watcher->getSpkVolume(volume) == 0 && volume == 0.4);
}

// The object's one second of waiting counts only inside its operations: an
// object its caller keeps across a longer wait of its own still has it.
void SystemSoundTest::budgetKeptBetweenUses()
{
    const ScopedAbility kept = createAbility();
    double volume = -1;
    QCOMPARE(kept->getSpkVolume(volume), 0);
    // The caller's own wait, longer than the whole budget.
    QTest::qWait(SystemStatus::ServiceTimeoutMs + 200);
    QCOMPARE(kept->setSpkVolume(0.45), 0);
    QCOMPARE(kept->getSpkVolume(volume), 0);
    QCOMPARE(volume, 0.45);
}

// What the server before a restart held is never answered for the one after.
void SystemSoundTest::levelAfterRestart()
{
    const ScopedAbility before = createAbility();
    QCOMPARE(before->setSpkVolume(0.7), 0);
    m_server.kill();
    QVERIFY(m_server.start());
    setChannels(PulseServer::Device::Sink, {QStringLiteral("20%")});

    double volume = -1;
    // Within its deadline the object asks the new server; past it, it fails.
    const int status = before->getSpkVolume(volume);
    QVERIFY2(status == 0 ? volume == 0.2 : isGenericFailure(status), qPrintable(QString::number(volume)));

    const ScopedAbility after = createAbility();
    QCOMPARE(after->getSpkVolume(volume), 0);
    QCOMPARE(volume, 0.2);
    QCOMPARE(after->setSpkVolume(0.25), 0);
    QVERIFY(qAbs(averageOf(m_server.channelVolumes(PulseServer::Device::Sink)) - 0.25) < 2.0 / 65536);
}

QTEST_GUILESS_MAIN(SystemSoundTest)
#include "tst_systemsound.moc"
