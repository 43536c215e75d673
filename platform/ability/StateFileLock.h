#ifndef STATEFILELOCK_H
#define STATEFILELOCK_H

#include <QLockFile>
#include <QString>

// Holds the simulated backend's state file for one read-modify-write against
// other processes using the same file. Waiting is fair: a process that finds
// the file held is woken the moment the holder lets go, and a holder coming
// back for its next change lets a process that is already waiting go first,
// so two busy writers take turns instead of one starving the other.
class StateFileLock
{
public:
    // Waits at most timeoutMs; a lock older than staleMs whose owner is gone
    // is taken over.
    StateFileLock(const QString &stateFile, int timeoutMs, int staleMs);
    ~StateFileLock();

    StateFileLock(const StateFileLock &) = delete;
    StateFileLock &operator=(const StateFileLock &) = delete;

    bool isLocked() const { return locked; }

private:
    bool acquire(int timeoutMs);
    bool othersWaiting() const;
    void announceWaiting();
    void watchForRelease();
    void waitForRelease(int timeoutMs);

    QString lockPath;
    QLockFile lockFile;
    int waitingFd = -1;
    int watchFd = -1;
    bool locked = false;
};

#endif
