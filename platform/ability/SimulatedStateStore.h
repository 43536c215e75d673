// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class StateFileLock;

// Where the simulated backend's state is kept and how a change gets there:
// the state file named by the ability objects (several processes may share
// it, each change made under the file's lock on top of what the file holds at
// that moment), or the process's own state in memory when there is no state
// file or the file cannot be used.
//
// A file that cannot be used at all (no regular file, too large, unreadable,
// cannot be locked or written) is given up on for the rest of the process,
// with one warning: the process state carries on from the last state seen,
// so no change the process answered for is lost. A file that holds no state
// for a moment (empty, half written, no JSON object) gives the last good
// state, and a change made meanwhile is written over an empty file or kept
// in memory until the file holds a state again (see SimulatedStateFile).
//
// A Hold keeps the state for one step: the read of a setting and the change
// made from what was read (a volume raised by 5 %). While one is held no
// other thread of the process and no other process stores a change, so
// steps taken at once by several hosts all count.
class SimulatedStateStore
{
public:
    // The state file's path with its links resolved, or empty for the
    // process state.
    using Location = QString;

    // Holds the state for a step. Holds nest on one thread (an ability
    // object made while another one holds, on the same thread, shares its
    // hold); another thread waits for the holder to let go, as another
    // process waits for the file's lock. Not held (isHeld() false) when the
    // wait was longer than the store's limit; a step then goes on, and its
    // change is refused should the setting have changed since its read.
    class Hold
    {
    public:
        explicit Hold(const Location &location);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

        bool isHeld() const { return m_held; }

    private:
        bool m_held = false;
        bool m_outermost = false;
        std::unique_ptr<StateFileLock> m_fileLock;
    };

    // The state as stored now: the file's, read without its lock (it is only
    // ever replaced whole; caught half written it gives the last good state),
    // or the process state.
    static QJsonObject current(const Location &location);

    // Sets `path` to `value` (unless `path` is empty) and records `call`, on
    // top of what is stored at this moment. With `expected`, the change is
    // refused (false, nothing stored) when the stored value at `path` is no
    // longer that: the caller computed the change from a value that someone
    // else has changed since.
    static bool store(const Location &location, const QStringList &path, const QJsonValue &value,
                      const QJsonObject &call, const std::optional<QJsonValue> &expected);

    // The in-memory process state.
    static QJsonObject processState();
    static void setProcessState(const QJsonObject &state);

private:
    SimulatedStateStore() = delete;
};
