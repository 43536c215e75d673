// SPDX-License-Identifier: MIT
#include "StateFileLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Looked at again this often all the same: a lock left by a process that died
// is only found stale by trying, and a wake-up can be missed when the folder
// cannot be watched.
const int retryMs = 50;

} // namespace

// The lock itself is a QLockFile (the file names its owner, so a lock left by
// a crash is recognised). QLockFile::tryLock(timeout) waits by sleeping in
// growing steps of up to seconds, which lets a process that keeps changing
// the state take the lock back every time before a waiting one looks again.
// Here a waiter is woken by inotify when the lock file is removed, and every
// waiter holds a shared flock on "<state>.lock.waiting" so that a process
// about to lock sees that someone was first. The last one to let go of the
// lock with no one waiting removes that file again.
StateFileLock::StateFileLock(const QString &stateFile, int timeoutMs, int staleMs)
    : lockPath(stateFile + QStringLiteral(".lock"))
    , waitingPath(lockPath + QStringLiteral(".waiting"))
    , lockFile(lockPath)
{
    lockFile.setStaleLockTime(staleMs);
    locked = lockable() && acquire(timeoutMs);
    if (!locked && reason.isEmpty())
        reason = QStringLiteral("held by another process for more than %1 ms").arg(timeoutMs);
    if (waitingFd >= 0)
        ::close(waitingFd);
    if (watchFd >= 0)
        ::close(watchFd);
    waitingFd = watchFd = -1;
}

StateFileLock::~StateFileLock()
{
    if (!locked)
        return;
    lockFile.unlock();
    removeWaitingIfIdle();
}

// What makes every try fail at once, instead of after the whole wait.
bool StateFileLock::lockable()
{
    const QByteArray lockName = QFile::encodeName(lockPath);
    struct stat info;
    if (::lstat(lockName.constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            reason = lockPath + QStringLiteral(" is not a regular file");
            return false;
        }
    } else if (errno != ENOENT) {
        reason = lockPath + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(lockPath).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0) {
        reason = QStringLiteral("its folder cannot be written (") + QString::fromLocal8Bit(std::strerror(errno))
                + QLatin1Char(')');
        return false;
    }
    return true;
}

bool StateFileLock::acquire(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    openWaiting();
    // A process that is already waiting goes first: no try before a wait.
    const bool giveWay = othersWaiting();
    if (!giveWay && !lockFile.tryLock(0) && lockFile.error() != QLockFile::LockFailedError) {
        reason = QStringLiteral("the lock file cannot be made");
        return false;
    }
    if (lockFile.isLocked())
        return true;

    // Watch before trying again, so a release right after the try is seen.
    watchForRelease();
    announceWaiting();
    if (!giveWay && lockFile.tryLock(0))
        return true;
    for (;;) {
        if (deadline.hasExpired())
            return false;
        waitForRelease(static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 1, retryMs)));
        keepAnnouncing();
        if (lockFile.tryLock(0))
            return true;
        if (lockFile.error() != QLockFile::LockFailedError) {
            reason = QStringLiteral("the lock file cannot be made");
            return false;
        }
    }
}

void StateFileLock::openWaiting()
{
    waitingFd = ::open(QFile::encodeName(waitingPath).constData(),
                       O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    announced = false;
}

bool StateFileLock::othersWaiting() const
{
    if (waitingFd < 0)
        return false;
    // Any waiter's shared lock refuses this exclusive one.
    if (::flock(waitingFd, LOCK_EX | LOCK_NB) != 0)
        return true;
    ::flock(waitingFd, LOCK_UN);
    return false;
}

void StateFileLock::announceWaiting()
{
    // Not blocking: the exclusive lock is held only for a probe. If the
    // announcement fails this time, it is made again after the next wake-up.
    if (waitingFd >= 0)
        announced = ::flock(waitingFd, LOCK_SH | LOCK_NB) == 0;
}

// The file announced on may have been removed by a holder that saw no one
// waiting (just before this process announced): announce on the file that
// is there now.
void StateFileLock::keepAnnouncing()
{
    struct stat named;
    struct stat held;
    const bool current = waitingFd >= 0 && ::fstat(waitingFd, &held) == 0
            && ::stat(QFile::encodeName(waitingPath).constData(), &named) == 0
            && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
    if (!current) {
        if (waitingFd >= 0)
            ::close(waitingFd);
        openWaiting();
    }
    if (!announced)
        announceWaiting();
}

void StateFileLock::removeWaitingIfIdle()
{
    const int fd = ::open(QFile::encodeName(waitingPath).constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return;
    // Nobody holds it shared: nobody waits. A process that opens it just now
    // finds it gone at its next look and announces on a new one.
    struct stat named;
    struct stat held;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode)
        && ::stat(QFile::encodeName(waitingPath).constData(), &named) == 0 && named.st_dev == held.st_dev
        && named.st_ino == held.st_ino) {
        ::unlink(QFile::encodeName(waitingPath).constData());
    }
    ::close(fd);
}

void StateFileLock::watchForRelease()
{
    watchFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watchFd < 0)
        return;
    const QByteArray folder = QFile::encodeName(QFileInfo(lockPath).absolutePath());
    if (inotify_add_watch(watchFd, folder.constData(), IN_DELETE | IN_MOVED_FROM) < 0) {
        ::close(watchFd);
        watchFd = -1;
    }
}

void StateFileLock::waitForRelease(int timeoutMs)
{
    if (watchFd < 0) {
        QThread::msleep(static_cast<unsigned long>(std::min(timeoutMs, 2)));
        return;
    }
    // Anything leaving the folder wakes the waiter; it simply tries again.
    pollfd watched{watchFd, POLLIN, 0};
    if (::poll(&watched, 1, timeoutMs) <= 0)
        return;
    alignas(inotify_event) char events[4096];
    while (::read(watchFd, events, sizeof events) > 0) {
    }
}
