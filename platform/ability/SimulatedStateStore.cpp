// SPDX-License-Identifier: MIT
#include "SimulatedStateStore.h"

#include "AbilityLog.h"
#include "SettingsWatchHub.h"
#include "SimulatedStateFile.h"
#include "SimulatedStateSchema.h"
#include "StateFileAccess.h"
#include "StateFileLock.h"

#include <QDebug>
#include <QHash>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// How long a change or a step waits for another process (or another thread
// of this one) that holds the state.
const int stateLockTimeoutMs = 5000;
// A lock older than this was left by a process that died holding it.
const int staleStateLockMs = 30000;

// Taken last, and never while waiting for anything: guards the two below.
std::mutex &stateMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Only touched with stateMutex() held.
QJsonObject &sharedState()
{
    static QJsonObject state = SimulatedStateSchema::defaults();
    return state;
}

// Files this process found it cannot use (by resolved path): their state is
// kept in memory to the end of the process. Only touched with stateMutex()
// held.
QSet<QString> &unusableFiles()
{
    static QSet<QString> files;
    return files;
}

// Gives up on a state file for the rest of the process, with one warning:
// from now on every object works on the process state, which carries on from
// `latest`. Called with stateMutex() held.
void keepInMemory(const QString &path, const QString &reason, const QJsonObject &latest)
{
    if (unusableFiles().contains(path))
        return;
    unusableFiles().insert(path);
    qCWarning(lcSimulated).noquote() << "The ability state file " + path + " cannot be used (" + reason
                    + "): keeping the state in memory for the rest of the process, the file untouched";
    sharedState() = latest;
}

bool usesFile(const SimulatedStateStore::Location &location)
{
    std::lock_guard<std::mutex> locker(stateMutex());
    return !location.isEmpty() && !unusableFiles().contains(location);
}

// Replaces the file with the state. Never through a path that is no regular
// file (a device would be replaced by the saved file).
bool writeStateFile(const QString &path, const QJsonObject &state, QString &reason)
{
    if (!StateFileAccess::mayReplace(path, reason))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(state).toJson(QJsonDocument::Compact)) < 0
        || !file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}

// The watchers' name of the setting a change of `path` touches, or 0.
int settingAt(const QStringList &path)
{
    static const QHash<QString, int> settings{
        {QStringLiteral("speaker"), SettingsWatcher::Speaker},
        {QStringLiteral("microphone"), SettingsWatcher::Microphone},
        {QStringLiteral("brightness"), SettingsWatcher::Brightness},
        {QStringLiteral("wifi"), SettingsWatcher::Wifi},
        {QStringLiteral("bluetooth"), SettingsWatcher::Bluetooth},
        {QStringLiteral("powerSaver"), SettingsWatcher::PowerSaver},
    };
    return path.isEmpty() ? 0 : settings.value(path.first(), 0);
}

// Tells the process's watchers of a change when it goes out of scope, after
// the locks declared after it have been let go.
class ChangeNotice
{
public:
    ChangeNotice() = default;
    ~ChangeNotice()
    {
        if (m_settings != 0)
            SettingsWatchHub::instance().notify(AbilityBackend::Kind::Simulated, m_settings);
    }
    ChangeNotice(const ChangeNotice &) = delete;
    ChangeNotice &operator=(const ChangeNotice &) = delete;

    void changed(int settings) { m_settings |= settings; }

private:
    int m_settings = 0;
};

// The process's side of a hold: one thread at a time, any number of times
// over on that thread. Unlike a recursive mutex it gives up after a time.
// Built on the standard mutex and condition variable (pthreads), whose every
// hand-over ThreadSanitizer sees (a contended QMutex is taken inside Qt's
// own code, which the sanitizer gate does not instrument).
class ThreadTurns
{
public:
    // True when the calling thread has its turn; `outermost` when it was not
    // holding one already.
    bool acquire(int timeoutMs, bool &outermost)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const std::thread::id self = std::this_thread::get_id();
        if (m_depth > 0 && m_owner == self) {
            ++m_depth;
            outermost = false;
            return true;
        }
        if (!m_released.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_depth == 0; }))
            return false;
        m_owner = self;
        m_depth = 1;
        outermost = true;
        return true;
    }

    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (--m_depth == 0) {
            m_owner = std::thread::id();
            m_released.notify_all();
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    std::thread::id m_owner;
    int m_depth = 0;
};

ThreadTurns &threadTurns()
{
    static ThreadTurns turns;
    return turns;
}

} // namespace

SimulatedStateStore::Hold::Hold(const Location &location)
{
    m_held = threadTurns().acquire(stateLockTimeoutMs, m_outermost);
    if (!m_held || !m_outermost || !usesFile(location))
        return;
    // The file's lock, for this thread's hold and every one nested in it.
    m_fileLock = std::make_unique<StateFileLock>(location, stateLockTimeoutMs, staleStateLockMs);
    if (m_fileLock->isLocked())
        return;
    // A file that cannot be locked is given up on here, once: every change
    // from now on stays in the process state, which goes on from what the
    // file holds now.
    const QString reason = QStringLiteral("cannot be locked: ") + m_fileLock->failure();
    m_fileLock.reset();
    QJsonObject latest;
    QString unread;
    if (SimulatedStateFile::read(location, latest, unread) == SimulatedStateFile::Outcome::Unusable)
        latest = SimulatedStateFile::lastGood(location);
    std::lock_guard<std::mutex> locker(stateMutex());
    keepInMemory(location, reason, latest);
}

SimulatedStateStore::Hold::~Hold()
{
    m_fileLock.reset();
    if (m_held)
        threadTurns().release();
}

QJsonObject SimulatedStateStore::current(const Location &location)
{
    if (usesFile(location)) {
        QJsonObject state;
        QString reason;
        if (SimulatedStateFile::read(location, state, reason) != SimulatedStateFile::Outcome::Unusable)
            return state;
        std::lock_guard<std::mutex> locker(stateMutex());
        keepInMemory(location, reason, SimulatedStateFile::lastGood(location));
    }
    std::lock_guard<std::mutex> locker(stateMutex());
    return sharedState();
}

bool SimulatedStateStore::store(const Location &location, const QStringList &path, const QJsonValue &value,
                                const QJsonObject &call, const std::optional<QJsonValue> &expected)
{
    ChangeNotice notice;
    const Hold hold(location);
    const auto unchanged = [&](const QJsonObject &state) {
        return !expected || SimulatedStateSchema::valueAt(state, path) == *expected;
    };
    if (usesFile(location)) {
        // What the file holds now; written only ever whole, by anyone.
        QJsonObject stored;
        QString reason;
        const SimulatedStateFile::Outcome outcome = SimulatedStateFile::read(location, stored, reason);
        std::lock_guard<std::mutex> locker(stateMutex());
        if (outcome != SimulatedStateFile::Outcome::Unusable) {
            if (!unchanged(stored))
                return false;
            SimulatedStateSchema::apply(stored, path, value, call);
            notice.changed(settingAt(path));
            if (outcome == SimulatedStateFile::Outcome::Unparsable) {
                // Left as it is: it may be something a person wants back, or
                // be on its way in place. The change goes on from the last
                // good state, in memory, until the file holds a state again.
                SimulatedStateFile::remember(location, stored);
                return true;
            }
            if (writeStateFile(location, stored, reason)) {
                SimulatedStateFile::remember(location, stored);
                return true;
            }
            keepInMemory(location, QStringLiteral("cannot be written: ") + reason, stored);
            return true;
        }
        keepInMemory(location, reason, SimulatedStateFile::lastGood(location));
    }
    std::lock_guard<std::mutex> locker(stateMutex());
    if (!unchanged(sharedState()))
        return false;
    SimulatedStateSchema::apply(sharedState(), path, value, call);
    notice.changed(settingAt(path));
    return true;
}

QJsonObject SimulatedStateStore::processState()
{
    std::lock_guard<std::mutex> locker(stateMutex());
    return sharedState();
}

void SimulatedStateStore::setProcessState(const QJsonObject &state)
{
    const QJsonObject normalized = SimulatedStateSchema::normalized(state);
    ChangeNotice notice;
    notice.changed(SettingsWatcher::AllSettings);
    std::lock_guard<std::mutex> locker(stateMutex());
    sharedState() = normalized;
}
