#include "StateFileLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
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
// about to lock sees that someone was first.
StateFileLock::StateFileLock(const QString &stateFile, int timeoutMs, int staleMs)
    : lockPath(stateFile + QStringLiteral(".lock"))
    , lockFile(lockPath)
{
    lockFile.setStaleLockTime(staleMs);
    locked = acquire(timeoutMs);
    if (waitingFd >= 0)
        ::close(waitingFd);
    if (watchFd >= 0)
        ::close(watchFd);
    waitingFd = watchFd = -1;
}

StateFileLock::~StateFileLock()
{
    if (locked)
        lockFile.unlock();
}

bool StateFileLock::acquire(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    waitingFd = ::open(QFile::encodeName(lockPath + QStringLiteral(".waiting")).constData(),
                       O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A process that is already waiting goes first: no try before a wait.
    const bool giveWay = othersWaiting();
    if (!giveWay && !lockFile.tryLock(0) && lockFile.error() != QLockFile::LockFailedError)
        return false;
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
        if (lockFile.tryLock(0))
            return true;
        if (lockFile.error() != QLockFile::LockFailedError)
            return false;
    }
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
    // announcement fails this time, the wait is merely less fair.
    if (waitingFd >= 0)
        ::flock(waitingFd, LOCK_SH | LOCK_NB);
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
