// SPDX-License-Identifier: MIT
#include "DetachedProcess.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int pollStepMs = 5;

// A fork that runs no fork handlers of the libraries in this process (they
// may take locks another thread holds); what runs after it below only makes
// system calls that are safe after a fork in a threaded process.
pid_t forkWithoutHandlers()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    return _Fork();
#else
    return fork();
#endif
}

qint64 monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void sleepMs(int ms)
{
    timespec step{0, long(ms) * 1000000L};
    while (nanosleep(&step, &step) != 0 && errno == EINTR) {
    }
}

bool writeAll(int fd, const void *data, size_t size)
{
    const char *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

ssize_t readAll(int fd, void *data, size_t size)
{
    char *bytes = static_cast<char *>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = read(fd, bytes + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += size_t(got);
    }
    return ssize_t(done);
}

// Every descriptor from `first` up, but `keep`.
void closeFrom(int first, int keep)
{
#ifdef SYS_close_range
    if (keep < first || (keep == first ? syscall(SYS_close_range, first + 1, ~0U, 0) == 0
                                       : syscall(SYS_close_range, first, keep - 1, 0) == 0
                                             && syscall(SYS_close_range, keep + 1, ~0U, 0) == 0))
        return;
#endif
    rlimit limit{};
    int last = 65535;
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < 65536)
        last = int(limit.rlim_cur) - 1;
    for (int fd = first; fd <= last; ++fd) {
        if (fd != keep)
            close(fd);
    }
}

// In the program's process, after the fork: its streams on /dev/null, the
// default signal handling, then the program. Reports errno on `execFailed`
// when it cannot be run.
[[noreturn]] void runProgram(const char *path, char *const *argv, int devNull, int execFailed)
{
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    closeFrom(STDERR_FILENO + 1, execFailed);
    struct sigaction defaults
    {
    };
    defaults.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        if (signal != SIGKILL && signal != SIGSTOP)
            sigaction(signal, &defaults, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(path, argv, environ);
    const int error = errno;
    writeAll(execFailed, &error, sizeof error);
    _exit(127);
}

// In the watcher, after the fork: a session of its own, the program as its
// child, then what became of the program within the watch, on `report`.
[[noreturn]] void watch(const char *path, char *const *argv, int devNull, int report, int watchMs)
{
    setsid();
    int execPipe[2];
    DetachedProcess::Result result;
    if (pipe2(execPipe, O_CLOEXEC) != 0) {
        result = {DetachedProcess::Outcome::NotStarted, errno};
        writeAll(report, &result, sizeof result);
        _exit(0);
    }
    const pid_t program = forkWithoutHandlers();
    if (program == 0) {
        close(report);
        close(execPipe[0]);
        runProgram(path, argv, devNull, execPipe[1]);
    }
    close(execPipe[1]);
    if (program < 0) {
        result = {DetachedProcess::Outcome::NotStarted, errno};
    } else {
        int error = 0;
        int status = 0;
        // Ends when the program is running (the pipe closed on exec) or
        // could not be.
        if (readAll(execPipe[0], &error, sizeof error) == ssize_t(sizeof error)) {
            while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
            }
            result = {DetachedProcess::Outcome::NotStarted, error};
        } else {
            result = {DetachedProcess::Outcome::Running, 0};
            const qint64 end = monotonicMs() + watchMs;
            for (;;) {
                const pid_t ended = waitpid(program, &status, WNOHANG);
                if (ended == program) {
                    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
                        result = {DetachedProcess::Outcome::Finished, 0};
                    else if (WIFEXITED(status))
                        result = {DetachedProcess::Outcome::Failed, WEXITSTATUS(status)};
                    else
                        result = {DetachedProcess::Outcome::Failed, -WTERMSIG(status)};
                    break;
                }
                if ((ended < 0 && errno != EINTR) || monotonicMs() >= end)
                    break;
                sleepMs(pollStepMs);
            }
        }
    }
    close(execPipe[0]);
    writeAll(report, &result, sizeof result);
    _exit(0);
}

} // namespace

DetachedProcess::Result DetachedProcess::start(const QString &program, const QStringList &arguments, int watchMs)
{
    // Everything the two processes below need is made here: after a fork in
    // a threaded process nothing may allocate.
    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> words{path};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0)
        return {Outcome::NotStarted, errno};
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        const int error = errno;
        close(devNull);
        return {Outcome::NotStarted, error};
    }
    const pid_t watcher = forkWithoutHandlers();
    if (watcher == 0) {
        close(report[0]);
        watch(path.constData(), argv.data(), devNull, report[1], watchMs);
    }
    const int forkError = errno;
    close(report[1]);
    close(devNull);
    Result result{Outcome::NotStarted, forkError};
    if (watcher > 0) {
        if (readAll(report[0], &result, sizeof result) != ssize_t(sizeof result))
            result = {Outcome::NotStarted, EIO};
        while (waitpid(watcher, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    close(report[0]);
    return result;
}

QString DetachedProcess::describe(const Result &result)
{
    switch (result.outcome) {
    case Outcome::Running:
        return QStringLiteral("is running");
    case Outcome::Finished:
        return QStringLiteral("ended with status 0");
    case Outcome::Failed:
        if (result.value < 0) {
            return QStringLiteral("was killed by signal %1 (%2)")
                .arg(-result.value)
                .arg(QString::fromLocal8Bit(strsignal(-result.value)));
        }
        return QStringLiteral("exited with status %1").arg(result.value);
    case Outcome::NotStarted:
        return QStringLiteral("could not be started (%1)").arg(QString::fromLocal8Bit(std::strerror(result.value)));
    }
    return {};
}
