// SPDX-License-Identifier: MIT
#include "ProgramRun.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstring>

namespace {

// The most of the child's standard error one report shows: its end, where a
// sanitizer's report or a crash's last words are.
const int reportedErrorBytes = 64 * 1024;

} // namespace

// The default program is the one the build names in PLUGIN_HOST.
ProgramRun::ProgramRun()
    : ProgramRun(QStringLiteral(PLUGIN_HOST))
{
}

ProgramRun::ProgramRun(const QString &program)
    : m_program(program)
{
}

// Only after this call does run replace the child's environment; otherwise the child gets the
// environment QProcess gives it by default.
ProgramRun &ProgramRun::environment(const QProcessEnvironment &environment)
{
    m_environment = environment;
    m_environmentSet = true;
    return *this;
}

ProgramRun &ProgramRun::workingDirectory(const QString &folder)
{
    m_workingDirectory = folder;
    return *this;
}

ProgramRun &ProgramRun::input(const QByteArray &input)
{
    m_input = input;
    return *this;
}

// How long run waits for the child to finish before killing it, in milliseconds.
ProgramRun &ProgramRun::guardMs(int ms)
{
    m_guardMs = ms;
    return *this;
}

ProgramRun &ProgramRun::expectedExitCode(int code)
{
    m_expectedExitCode = code;
    return *this;
}

// Each call resets every result field, so one ProgramRun can run several times; the setters return
// *this so calls can be chained.
ProgramRun &ProgramRun::run(const QStringList &arguments)
{
    QProcess process;
    if (m_environmentSet)
        process.setProcessEnvironment(m_environment);
    process.setWorkingDirectory(m_workingDirectory);
    process.start(m_program, arguments);
    m_started = process.waitForStarted();
    m_startError.clear();
    m_finished = false;
    m_exitStatus = QProcess::NormalExit;
    m_exitCode = -1;
    if (!m_started) {
        m_startError = process.errorString();
        m_output.clear();
        m_errors.clear();
        report();
        return *this;
    }
    // The whole input is written and the channel closed, so a child reading standard input to its
    // end sees it finish.
    process.write(m_input);
    process.closeWriteChannel();
    m_finished = process.waitForFinished(m_guardMs);
    // After a timeout the child is killed and waited for without limit, so its status and output
    // are read from a finished process.
    if (!m_finished) {
        process.kill();
        process.waitForFinished(-1);
    }
    m_exitStatus = process.exitStatus();
    // After a crash QProcess gives the signal's number here on Unix.
    m_exitCode = process.exitCode();
    m_output = process.readAllStandardOutput();
    m_errors = process.readAllStandardError();
    if (!endedAsExpected())
        report();
    return *this;
}

// Needs exitedNormally() and the expected code, so a timeout or a crash with a matching number
// does not pass.
bool ProgramRun::endedAsExpected() const
{
    return exitedNormally() && m_exitCode == m_expectedExitCode;
}

QStringList ProgramRun::lines() const
{
    return QString::fromUtf8(m_output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QJsonObject ProgramRun::firstReply() const
{
    // The text before the first newline is parsed; without a newline indexOf gives -1 and left(-1)
    // takes the whole output, and text that is not a JSON object yields an empty object.
    return QJsonDocument::fromJson(m_output.left(m_output.indexOf('\n'))).object();
}

QString ProgramRun::ending() const
{
    if (!m_started)
        return QStringLiteral("did not start: %1").arg(m_startError);
    if (!m_finished)
        return QStringLiteral("was still running after %1 ms and was killed").arg(m_guardMs);
    if (m_exitStatus == QProcess::CrashExit)
        return QStringLiteral("was ended by signal %1 (%2)")
                .arg(m_exitCode)
                .arg(QString::fromLocal8Bit(strsignal(m_exitCode)));
    return QStringLiteral("exited with status %1").arg(m_exitCode);
}

void ProgramRun::report() const
{
    // The report gives the program's file name, how it ended, the expected code after a normal
    // exit, and standard error.
    QString text = QStringLiteral("%1 %2").arg(QFileInfo(m_program).fileName(), ending());
    if (m_started && m_finished && m_exitStatus == QProcess::NormalExit)
        text += QStringLiteral(" (expected %1)").arg(m_expectedExitCode);
    if (m_errors.isEmpty()) {
        text += QStringLiteral("; its standard error was empty");
    } else {
        // Standard error of 100 KiB shows only its last 64 KiB.
        const bool cut = m_errors.size() > reportedErrorBytes;
        text += QStringLiteral("; its standard error%1:\n").arg(cut ? QStringLiteral(" (the last 64 KiB)") : QString());
        text += QString::fromUtf8(cut ? m_errors.right(reportedErrorBytes) : m_errors);
    }
    qWarning().noquote() << text;
}
