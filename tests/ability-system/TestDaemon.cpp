// SPDX-License-Identifier: MIT
#include "TestDaemon.h"

#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <sys/prctl.h>

namespace {

// A process that dies with the test process.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
class TiedProcess : public QProcess
{
public:
    TiedProcess()
    {
        // The modifier runs in the forked child just before exec, so the death signal is set on
        // the service itself: when the process that started it dies, the kernel sends the service
        // SIGKILL.
        setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    }
};
#else
class TiedProcess : public QProcess
{
protected:
    // Qt 5 has no child process modifier, so this override does the same work in the child before
    // exec.
    void setupChildProcess() override { prctl(PR_SET_PDEATHSIG, SIGKILL); }
};
#endif

} // namespace

TestDaemon::TestDaemon(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
    : m_program(program)
    , m_arguments(arguments)
    , m_process(std::make_unique<TiedProcess>())
{
    m_process->setProcessEnvironment(environment);
}

TestDaemon::~TestDaemon()
{
    stop();
}

void TestDaemon::setLogFile(const QString &path)
{
    m_logFile = path;
    // With merged channels, standard error goes into standard output, and both go to the file. The
    // error pipe then stays empty, which is why errorOutput() reads the file when a log file is
    // set.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardOutputFile(path);
}

bool TestDaemon::start()
{
    m_process->start(m_program, m_arguments);
    // Gives false if the program could not be started within 5 seconds.
    return m_process->waitForStarted(5000);
}

void TestDaemon::stop()
{
    if (m_process->state() == QProcess::NotRunning)
        return;
    // A process halted by SIGSTOP does not act on SIGTERM until it is continued, so without this a
    // paused service would use up the whole wait and then be killed.
    resume();
    m_process->terminate();
    // It gets 3 seconds to end on its own, then SIGKILL and another 3 seconds.
    if (!m_process->waitForFinished(3000)) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

void TestDaemon::kill()
{
    if (m_process->state() == QProcess::NotRunning)
        return;
    m_process->kill();
    m_process->waitForFinished(3000);
}

void TestDaemon::pause()
{
    signal(SIGSTOP);
}

void TestDaemon::resume()
{
    signal(SIGCONT);
}

void TestDaemon::signal(int number)
{
    // Only sent while the process runs, so no signal goes to the id of a process that has ended.
    if (m_process->state() != QProcess::NotRunning)
        ::kill(pid_t(m_process->processId()), number);
}

bool TestDaemon::isRunning() const
{
    return m_process->state() == QProcess::Running;
}

QByteArray TestDaemon::readLine(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // Polls in 50 ms steps until a full line is there, the timeout passes or the process stops.
    // After that it returns whatever is buffered, which may be a partial line or empty. With a log
    // file set, standard output goes to the file, so nothing arrives here.
    while (!m_process->canReadLine() && timer.elapsed() < timeoutMs && isRunning())
        m_process->waitForReadyRead(50);
    return m_process->readLine().trimmed();
}

QByteArray TestDaemon::errorOutput()
{
    if (m_logFile.isEmpty())
        return m_process->readAllStandardError();
    QFile log(m_logFile);
    // Empty when the log file cannot be opened.
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

QString TestDaemon::program() const
{
    return m_program;
}
