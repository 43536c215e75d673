// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

// A service process that a test starts and that is stopped when the object
// goes, also when the test fails. Should the test process itself die, the
// kernel ends the service with it.
class TestDaemon
{
public:
    TestDaemon(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    ~TestDaemon();

    TestDaemon(const TestDaemon &) = delete;
    TestDaemon &operator=(const TestDaemon &) = delete;

    // Sends both output channels to `path` instead of a pipe that could fill
    // up; call before start().
    void setLogFile(const QString &path);
    bool start();
    // Asks the process to end, and kills it if it does not.
    void stop();
    // Ends it at once, as a crash would.
    void kill();
    // Freezes and thaws it: it stays connected but answers nothing.
    void pause();
    void resume();

    bool isRunning() const;
    // The first line the process writes to standard output.
    QByteArray readLine(int timeoutMs);
    // What the process wrote to standard error (or to its log file) so far,
    // for messages.
    QByteArray errorOutput();
    QString program() const;

private:
    void signal(int number);

    QString m_program;
    QStringList m_arguments;
    QString m_logFile;
    std::unique_ptr<QProcess> m_process;
};
