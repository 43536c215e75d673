// SPDX-License-Identifier: MIT
#include "ControlCenterAbility.h"
#include "SimulatedControlCenter.h"
#include "VestraAbilityManager.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <thread>
#include <vector>

namespace {

std::unique_ptr<ControlCenterAbility> create()
{
    return std::unique_ptr<ControlCenterAbility>(VestraAbilityManager::instance()->createControlCenter());
}

QJsonObject stateWithVolume(double volume)
{
    QJsonObject state = SimulatedControlCenter::defaultState();
    QJsonObject speaker = state.value(QStringLiteral("speaker")).toObject();
    speaker.insert(QStringLiteral("volume"), volume);
    state.insert(QStringLiteral("speaker"), speaker);
    return state;
}

// Replaces the file whole, as a person's editor or another program would,
// without the backend's lock.
bool writeState(const QString &path, const QJsonObject &state)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(state).toJson()) > 0 && file.commit();
}

QJsonObject readState(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

double speakerVolume(const QJsonObject &state)
{
    return state.value(QStringLiteral("speaker")).toObject().value(QStringLiteral("volume")).toDouble(-1);
}

int callsOf(const QJsonObject &state, const QString &operation)
{
    int count = 0;
    for (const QJsonValue &call : state.value(QStringLiteral("calls")).toArray())
        count += call.toObject().value(QStringLiteral("op")).toString() == operation ? 1 : 0;
    return count;
}

// One volume step as a request makes it: read, compute, write, on one object.
int stepUp(double step)
{
    auto ability = create();
    double volume = 0;
    const int read = ability->getSpkVolume(volume);
    return read != 0 ? read : ability->setSpkVolume(volume + step);
}

} // namespace

// Relative steps on the simulated backend taken at once, by threads of one
// process and by several hosts on one state file: every step counts, and a
// step whose level changed under it does not say "done".
class SimulatedStepsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void threadsStepping_data();
    void threadsStepping();
    void hostsStepping();
    void levelChangedUnderTheStep();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_state;
};

void SimulatedStepsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_state = m_dir->filePath(QStringLiteral("state.json"));
    SimulatedControlCenter::resetProcessState();
}

void SimulatedStepsTest::cleanup()
{
    qunsetenv("VESTRA_ABILITY_STATE");
    m_dir.reset();
}

void SimulatedStepsTest::threadsStepping_data()
{
    QTest::addColumn<bool>("withFile");

    QTest::newRow("process state") << false;
    QTest::newRow("state file") << true;
}

// Four threads, ten steps of 1 % each, from 20 %: 60 % at the end.
void SimulatedStepsTest::threadsStepping()
{
    QFETCH(bool, withFile);
    if (withFile) {
        QVERIFY(writeState(m_state, stateWithVolume(0.2)));
        qputenv("VESTRA_ABILITY_STATE", QFile::encodeName(m_state));
    } else {
        SimulatedControlCenter::setProcessState(stateWithVolume(0.2));
    }
    const int threads = 4;
    const int steps = 10;
    std::vector<std::thread> workers;
    std::vector<int> failures(threads, 0);
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t, &failures] {
            for (int i = 0; i < steps; ++i)
                failures[t] += stepUp(0.01) != 0 ? 1 : 0;
        });
    }
    for (std::thread &worker : workers)
        worker.join();

    for (int t = 0; t < threads; ++t)
        QCOMPARE(failures[t], 0);
    const QJsonObject state = withFile ? readState(m_state) : SimulatedControlCenter::processState();
    QCOMPARE(callsOf(state, QStringLiteral("setSpkVolume")), threads * steps);
    QVERIFY2(qAbs(speakerVolume(state) - 0.6) < 1e-9, qPrintable(QString::number(speakerVolume(state), 'g', 17)));
}

// Three reference hosts, each saying "把音量调高" five times, on one state
// file at once: all fifteen steps of 5 % count.
void SimulatedStepsTest::hostsStepping()
{
    QVERIFY(writeState(m_state, stateWithVolume(0.2)));
    QStringList arguments{QStringLiteral("--backend"), QStringLiteral("simulated"), QStringLiteral("--state"), m_state,
                          QStringLiteral("--say")};
    for (int i = 0; i < 5; ++i)
        arguments << QStringLiteral("把音量调高");
    std::vector<std::unique_ptr<QProcess>> hosts;
    for (int h = 0; h < 3; ++h) {
        hosts.push_back(std::make_unique<QProcess>());
        hosts.back()->setProcessChannelMode(QProcess::SeparateChannels);
        hosts.back()->start(QStringLiteral(PLUGIN_HOST), arguments);
    }
    int done = 0;
    for (const auto &host : hosts) {
        // Only a guard against a host that hangs.
        QVERIFY(host->waitForFinished(120000));
        QCOMPARE(host->exitCode(), 0);
        const QList<QByteArray> lines = host->readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(lines.size(), 5);
        for (const QByteArray &line : lines) {
            const QJsonObject reply = QJsonDocument::fromJson(line).object();
            QCOMPARE(reply.value(QStringLiteral("code")).toInt(-1), 0);
            QVERIFY2(reply.value(QStringLiteral("displayText")).toString().startsWith(QStringLiteral("好的")), line);
            ++done;
        }
    }
    QCOMPARE(done, 15);
    const QJsonObject state = readState(m_state);
    QCOMPARE(callsOf(state, QStringLiteral("setSpkVolume")), 15);
    QVERIFY2(qAbs(speakerVolume(state) - 0.95) < 1e-9, qPrintable(QString::number(speakerVolume(state), 'g', 17)));
}

// The file is replaced without the lock (a person's editor) between a step's
// read and its write: the step is not made and says so; the other change
// stays.
void SimulatedStepsTest::levelChangedUnderTheStep()
{
    QVERIFY(writeState(m_state, stateWithVolume(0.2)));
    qputenv("VESTRA_ABILITY_STATE", QFile::encodeName(m_state));
    auto ability = create();
    double volume = 0;
    QCOMPARE(ability->getSpkVolume(volume), 0);
    QCOMPARE(volume, 0.2);
    QVERIFY(writeState(m_state, stateWithVolume(0.7)));

    QTest::ignoreMessage(QtWarningMsg, "The ability state at speaker/volume changed since it was read: setSpkVolume "
                                       "not made");
    QCOMPARE(ability->setSpkVolume(volume + 0.05), -1);
    QCOMPARE(speakerVolume(readState(m_state)), 0.7);
    QCOMPARE(callsOf(readState(m_state), QStringLiteral("setSpkVolume")), 0);
    // Another setting of the same object is no step from that read.
    QCOMPARE(ability->setMicVolume(0.3), 0);
}

QTEST_GUILESS_MAIN(SimulatedStepsTest)
#include "tst_simulatedsteps.moc"
