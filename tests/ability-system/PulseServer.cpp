#include "PulseServer.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace {

QString defaultName(PulseServer::Device device)
{
    return device == PulseServer::Device::Sink ? QStringLiteral("@DEFAULT_SINK@") : QStringLiteral("@DEFAULT_SOURCE@");
}

QString kind(PulseServer::Device device)
{
    return device == PulseServer::Device::Sink ? QStringLiteral("sink") : QStringLiteral("source");
}

} // namespace

PulseServer::PulseServer() = default;

QProcessEnvironment PulseServer::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_home.filePath(QStringLiteral("pulse")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configDirectory());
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

bool PulseServer::start()
{
    m_daemon = std::make_unique<TestDaemon>(
        QStringLiteral("pulseaudio"),
        QStringList{QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--use-pid-file=false"), QStringLiteral("--log-target=stderr"),
                    QStringLiteral("-L"), QStringLiteral("module-null-sink"),
                    QStringLiteral("-L"), QStringLiteral("module-null-source"),
                    QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix auth-anonymous=1")},
        environment());
    m_daemon->setLogFile(m_home.filePath(QStringLiteral("pulseaudio.log")));
    if (!m_daemon->start())
        return false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000 && m_daemon->isRunning()) {
        bool ok = false;
        pactl({QStringLiteral("info")}, &ok);
        if (ok)
            return true;
        QThread::msleep(50);
    }
    qWarning() << "pulseaudio did not come up:" << m_daemon->errorOutput();
    return false;
}

void PulseServer::stop()
{
    if (m_daemon)
        m_daemon->stop();
}

void PulseServer::kill()
{
    if (m_daemon)
        m_daemon->kill();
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
