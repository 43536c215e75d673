// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A program of this build (plugin-host unless another is named) run once as
// the suite's child, to its end: arguments, standard input, environment and
// working folder in; how it ended, its standard output and its standard
// error out. Whenever the child crashes, is still running when the guard
// runs out, or ends with another exit status than the suite expects, how it
// ended and its standard error go into the suite's output, so that such a
// failure explains itself in CI's log.
class ProgramRun
{
public:
    // plugin-host of this build.
    ProgramRun();
    explicit ProgramRun(const QString &program);

    // Unless set, the suite's own environment.
    ProgramRun &environment(const QProcessEnvironment &environment);
    // Unless set, the suite's working folder.
    ProgramRun &workingDirectory(const QString &folder);
    // Written to the child's standard input, which is then closed.
    ProgramRun &input(const QByteArray &input);
    // Only a guard against a child that hangs: after `ms` it is killed.
    // 120 s unless set.
    ProgramRun &guardMs(int ms);
    // The exit status the suite expects; 0 unless set.
    ProgramRun &expectedExitCode(int code);

    // Runs the program with `arguments` to its end, or until the guard runs
    // out; what is printed when it ends otherwise than expected is said above.
    ProgramRun &run(const QStringList &arguments);

    // It ended by itself, normally, with the expected exit status.
    bool endedAsExpected() const;
    // It started, and ended by itself before the guard ran out.
    bool finished() const { return m_finished; }
    // It ended by itself with an exit status (not by a signal).
    bool exitedNormally() const { return m_finished && m_exitStatus == QProcess::NormalExit; }
    QProcess::ExitStatus exitStatus() const { return m_exitStatus; }
    // Its exit status; -1 unless it exited normally.
    int exitCode() const { return exitedNormally() ? m_exitCode : -1; }

    // Its standard output as it came, and read as UTF-8.
    const QByteArray &standardOutput() const { return m_output; }
    QString output() const { return QString::fromUtf8(m_output); }
    // The non-empty lines of its standard output, read as UTF-8.
    QStringList lines() const;
    // Its first line of standard output read as a JSON object; empty when
    // that is no JSON object.
    QJsonObject firstReply() const;
    // Its standard error, read as UTF-8.
    QString errors() const { return QString::fromUtf8(m_errors); }

    // How the child ended, in words: "exited with status 3", "was ended by
    // signal 6 (Aborted)", "did not start: ...", "was still running after
    // 120000 ms and was killed".
    QString ending() const;

private:
    void report() const;

    QString m_program;
    QProcessEnvironment m_environment;
    bool m_environmentSet = false;
    QString m_workingDirectory;
    QByteArray m_input;
    int m_guardMs = 120000;
    int m_expectedExitCode = 0;

    bool m_started = false;
    QString m_startError;
    bool m_finished = false;
    QProcess::ExitStatus m_exitStatus = QProcess::NormalExit;
    int m_exitCode = -1;
    QByteArray m_output;
    QByteArray m_errors;
};
