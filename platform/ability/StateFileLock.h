// SPDX-License-Identifier: MIT
#ifndef STATEFILELOCK_H
#define STATEFILELOCK_H

#include <QLockFile>
#include <QString>

// Holds the simulated backend's state file for one read-modify-write against
// other processes using the same file. Waiting is fair: a process that finds
// the file held is woken the moment the holder lets go, and a holder coming
// back for its next change lets a process that is already waiting go first,
// so two busy writers take turns instead of one starving the other.
//
// The lock belongs to the file, not to the name it is given by: every name of
// one state file (a symbolic link and its target) locks the same
// "<resolved state path>.lock". A lock file that cannot be made (its path is
// a folder or another non-regular file, or the folder cannot be written) is
// found at once, without waiting.
class StateFileLock
{
public:
    // Waits at most timeoutMs; a lock older than staleMs whose owner is gone
    // is taken over. `stateFile` is the state file's path with its links
    // resolved.
    StateFileLock(const QString &stateFile, int timeoutMs, int staleMs);
    ~StateFileLock();

    StateFileLock(const StateFileLock &) = delete;
    StateFileLock &operator=(const StateFileLock &) = delete;

    bool isLocked() const { return locked; }
    // Why the lock was not taken.
    QString failure() const { return reason; }

private:
    bool lockable();
    bool acquire(int timeoutMs);
    bool othersWaiting() const;
    void openWaiting();
    void announceWaiting();
    void keepAnnouncing();
    void watchForRelease();
    void waitForRelease(int timeoutMs);
    void removeWaitingIfIdle();

    QString lockPath;
    QString waitingPath;
    QLockFile lockFile;
    QString reason;
    int waitingFd = -1;
    int watchFd = -1;
    bool announced = false;
    bool locked = false;
};

#endif
