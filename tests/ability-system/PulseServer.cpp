// SPDX-License-Identifier: MIT
#include "PulseServer.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace {

// How long PipeWire's start-up goes on after WirePlumber chose the default
// devices, as far as clients connecting then are concerned (see
// startPipeWire()).
constexpr unsigned long pipeWireSettleMs = 3000;

QString defaultName(PulseServer::Device device)
{
    return device == PulseServer::Device::Sink ? QStringLiteral("@DEFAULT_SINK@") : QStringLiteral("@DEFAULT_SOURCE@");
}

QString kind(PulseServer::Device device)
{
    return device == PulseServer::Device::Sink ? QStringLiteral("sink") : QStringLiteral("source");
}

} // namespace

PulseServer::PulseServer()
    : m_pipeWire(qgetenv("VESTRA_TEST_SOUND_SERVER") == "pipewire")
{
}

PulseServer::~PulseServer()
{
    stop();
}

bool PulseServer::isPipeWire() const
{
    return m_pipeWire;
}

QString PulseServer::name() const
{
    return m_pipeWire ? QStringLiteral("PipeWire") : QStringLiteral("PulseAudio");
}

QProcessEnvironment PulseServer::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_home.filePath(QStringLiteral("pulse")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configDirectory());
    environment.insert(QStringLiteral("XDG_STATE_HOME"), m_home.filePath(QStringLiteral("state")));
    // Nothing may lead a client elsewhere, nor the daemon to the desktop.
    environment.remove(QStringLiteral("PULSE_SERVER"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return environment;
}

void PulseServer::useInThisProcess() const
{
    const QProcessEnvironment wanted = environment();
    for (const QString &name : {QStringLiteral("HOME"), QStringLiteral("XDG_RUNTIME_DIR"),
                                QStringLiteral("PULSE_RUNTIME_PATH"), QStringLiteral("XDG_CONFIG_HOME")})
        qputenv(name.toUtf8(), wanted.value(name).toUtf8());
    qunsetenv("PULSE_SERVER");
}

QString PulseServer::configDirectory() const
{
    return m_home.filePath(QStringLiteral("config"));
}

std::unique_ptr<TestDaemon> PulseServer::startDaemon(const QString &program, const QStringList &arguments,
                                                     const QProcessEnvironment &environment)
{
    auto daemon = std::make_unique<TestDaemon>(program, arguments, environment);
    daemon->setLogFile(m_home.filePath(QFileInfo(program).fileName() + QStringLiteral(".log")));
    if (!daemon->start()) {
        qWarning() << program << "did not start";
        return nullptr;
    }
    return daemon;
}

bool PulseServer::start()
{
    // The runtime folder is made here, before any daemon starts: PipeWire's
    // PulseAudio server looks for it and then makes it, and fails to start
    // when a client polling for the server (libpulse makes the folder too)
    // made it in between.
    const QString runtime = m_home.filePath(QStringLiteral("pulse"));
    if (!QDir().mkpath(runtime)
        || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        qWarning() << "cannot make" << runtime;
        return false;
    }
    return m_pipeWire ? startPipeWire() : startPulseAudio();
}

bool PulseServer::startPulseAudio()
{
    m_daemon = startDaemon(
        QStringLiteral("pulseaudio"),
        QStringList{QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--use-pid-file=false"), QStringLiteral("--log-target=stderr"),
                    QStringLiteral("-L"), QStringLiteral("module-null-sink"),
                    QStringLiteral("-L"), QStringLiteral("module-null-source"),
                    QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix auth-anonymous=1")},
        environment());
    return m_daemon && waitUntilAnswering(*m_daemon);
}

// pipewire, then WirePlumber, which picks the default devices, then the
// PulseAudio server; the null devices are made through it as a desktop
// user would.
bool PulseServer::startPipeWire()
{
    if (!m_sessionBus || !m_sessionBus->isRunning()) {
        m_sessionBus = std::make_unique<TestDaemon>(
            QStringLiteral("dbus-daemon"), QStringList{QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                       QStringLiteral("--print-address=1")});
        if (!m_sessionBus->start())
            return false;
        m_sessionBusAddress = QString::fromUtf8(m_sessionBus->readLine(10000));
        if (m_sessionBusAddress.isEmpty())
            return false;
    }
    QProcessEnvironment daemons = environment();
    daemons.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessionBusAddress);
    // A daemon killed before leaves its sockets behind: were they still
    // there, the wait below would find the old socket at once and start
    // WirePlumber and the PulseAudio server against a socket no one serves.
    for (const QString &name : {QStringLiteral("pipewire-0"), QStringLiteral("pipewire-0.lock"),
                                QStringLiteral("pipewire-0-manager"), QStringLiteral("pipewire-0-manager.lock")})
        QFile::remove(m_home.filePath(name));
    m_pipewire = startDaemon(QStringLiteral("pipewire"), {}, daemons);
    if (!m_pipewire)
        return false;
    // Its socket must be there before the others connect.
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(m_home.filePath(QStringLiteral("pipewire-0"))) && timer.elapsed() < 10000)
        QThread::msleep(20);
    m_wireplumber = startDaemon(QStringLiteral("wireplumber"), {}, daemons);
    m_daemon = startDaemon(QStringLiteral("pipewire-pulse"), {}, daemons);
    if (!m_wireplumber || !m_daemon || !waitUntilAnswering(*m_daemon))
        return false;
    bool ok = false;
    pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=test-sink"),
           QStringLiteral("channel_map=front-left,front-right")}, &ok);
    if (!ok || !loadSource())
        return false;
    // WirePlumber makes them the defaults once it has seen them.
    timer.restart();
    while (timer.elapsed() < 10000) {
        if (pactl({QStringLiteral("get-default-sink")}).trimmed() == "test-sink"
            && pactl({QStringLiteral("get-default-source")}).trimmed() == "test-source") {
            // A client that connects in the first moments after this may
            // never be told of a later switch of the default device, while
            // clients that come later are (a switch test's object and a
            // plain libpulse client connected before the switch both kept
            // the old default in 3 of 40 runs when they connected at once,
            // in none of 50 after three seconds): the suites connect after.
            QThread::msleep(pipeWireSettleMs);
            return true;
        }
        QThread::msleep(50);
    }
    qWarning() << "WirePlumber did not choose the test devices:" << m_wireplumber->errorOutput();
    return false;
}

bool PulseServer::loadSource()
{
    bool ok = false;
    if (!m_pipeWire) {
        pactl({QStringLiteral("load-module"), QStringLiteral("module-null-source")}, &ok);
        return ok;
    }
    m_sourceModule = QString::fromUtf8(
        pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
               QStringLiteral("media.class=Audio/Source/Virtual"), QStringLiteral("sink_name=test-source"),
               QStringLiteral("channel_map=front-left,front-right")},
              &ok)
            .trimmed());
    return ok;
}

bool PulseServer::removeSource()
{
    bool ok = false;
    pactl({QStringLiteral("unload-module"), m_pipeWire ? m_sourceModule : QStringLiteral("module-null-source")}, &ok);
    return ok;
}

bool PulseServer::restoreSource()
{
    if (!loadSource())
        return false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        if (!pactl({QStringLiteral("get-default-source")}).contains("monitor"))
            return true;
        QThread::msleep(50);
    }
    return false;
}

bool PulseServer::waitUntilAnswering(const TestDaemon &daemon)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000 && daemon.isRunning()) {
        bool ok = false;
        pactl({QStringLiteral("info")}, &ok);
        if (ok)
            return true;
        QThread::msleep(50);
    }
    qWarning() << name() << "did not come up:" << m_daemon->errorOutput();
    return false;
}

void PulseServer::stop()
{
    for (auto *daemon : {&m_daemon, &m_wireplumber, &m_pipewire}) {
        if (*daemon)
            (*daemon)->stop();
    }
}

void PulseServer::kill()
{
    for (auto *daemon : {&m_daemon, &m_wireplumber, &m_pipewire}) {
        if (*daemon)
            (*daemon)->kill();
    }
}

void PulseServer::pause()
{
    if (m_daemon)
        m_daemon->pause();
}

void PulseServer::resume()
{
    if (m_daemon)
        m_daemon->resume();
}

QByteArray PulseServer::pactl(const QStringList &arguments, bool *ok) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral("pactl"), arguments);
    const bool finished = process.waitForFinished(5000);
    if (!finished)
        process.kill();
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return process.readAllStandardOutput();
}

QList<uint> PulseServer::channelVolumes(Device device) const
{
    // "Volume: front-left: 19660 /  30% / -31.37 dB,   front-right: ..."
    const QString text = QString::fromUtf8(pactl({QStringLiteral("get-%1-volume").arg(kind(device)), defaultName(device)}));
    QList<uint> volumes;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral(":\\s*(\\d+)\\s*/")).globalMatch(text);
    while (it.hasNext())
        volumes << it.next().captured(1).toUInt();
    return volumes;
}

bool PulseServer::isMuted(Device device) const
{
    // "Mute: yes"
    return pactl({QStringLiteral("get-%1-mute").arg(kind(device)), defaultName(device)}).trimmed().endsWith("yes");
}
