// SPDX-License-Identifier: MIT
#include "SettingsWatchHub.h"

#include "SimulatedStateWatch.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QThread>

SettingsWatchHub &SettingsWatchHub::instance()
{
    static SettingsWatchHub hub;
    return hub;
}

void SettingsWatchHub::add(SettingsWatcher *watcher)
{
    std::function<void()> start;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        const AbilityBackend::Kind backend = AbilityBackend::chosen();
        m_entries.append(Entry{watcher, backend, int(watcher->settings()),
                               backend == AbilityBackend::Kind::Simulated ? AbilityBackend::simulatedStateFile()
                                                                          : QString()});
        start = updateSources();
    }
    // Sources are started without the lock: a source may wait for a
    // service whose thread is meanwhile notifying through the lock.
    start();
}

void SettingsWatchHub::remove(SettingsWatcher *watcher)
{
    std::function<void()> start;
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        for (int i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).watcher == watcher) {
                m_entries.remove(i);
                break;
            }
        }
        start = updateSources();
    }
    start();
}

void SettingsWatchHub::notify(AbilityBackend::Kind backend, int settings)
{
    std::lock_guard<std::mutex> locker(m_mutex);
    for (const Entry &entry : qAsConst(m_entries)) {
        const int wanted = entry.settings & settings;
        if (entry.backend != backend || wanted == 0)
            continue;
        SettingsWatcher *watcher = entry.watcher;
        // One delivery on its way per watcher; later bits ride along with it.
        // The watcher cannot go away meanwhile: its destructor waits for the
        // lock, and a delivery still queued then dies with it.
        // Queued by name, not as a functor: the bits travel in the atomic
        // alone, so nothing written on this thread is read on the watcher's
        // but through it (a functor's captures would be handed over only by
        // Qt's event queue, whose locking race detectors cannot see).
        if (watcher->m_pending.fetch_or(wanted) == 0)
            QMetaObject::invokeMethod(watcher, "deliver", Qt::QueuedConnection);
    }
}

void SettingsWatchHub::systemChanged(int settings)
{
    instance().notify(AbilityBackend::Kind::System, settings);
}

namespace {
// Runs `work` on the application's thread: at once when already there,
// else queued to it.
template<typename Work>
void onApplicationThread(Work work)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        work();
    else
        QMetaObject::invokeMethod(application, work, Qt::QueuedConnection);
}
} // namespace

namespace {
// A source no watcher needs any more: deleted at once on its own thread (so
// that none is left behind when the application ends before its event loop
// turns again), else when that thread's event loop gets to it.
void dropSource(const QPointer<QObject> &source)
{
    if (!source)
        return;
    if (source->thread() == QThread::currentThread())
        delete source.data();
    else
        source->deleteLater();
}
} // namespace

std::function<void()> SettingsWatchHub::updateSources()
{
    // Sources are dropped without the lock too: a source's destructor may
    // wait for a thread that is notifying through the lock.
    QVector<QPointer<QObject>> dropped;
    std::function<void()> startSimulated = [] {};
    bool simulated = false;
    QString stateFile;
    int system = 0;
    for (const Entry &entry : qAsConst(m_entries)) {
        if (entry.backend == AbilityBackend::Kind::Simulated) {
            // The latest watcher's file wins when a process switches files.
            simulated = true;
            if (!entry.stateFile.isEmpty())
                stateFile = entry.stateFile;
        } else {
            system |= entry.settings;
        }
    }

    // Without a state file the simulated backend tells its own changes;
    // with one, the file is watched for those of other processes.
    if (simulated && !stateFile.isEmpty()) {
        if (!m_simulatedSource || stateFile != m_simulatedFile) {
            if (m_simulatedSource)
                dropped.append(m_simulatedSource);
            QPointer<QObject> source = new SimulatedStateWatch(stateFile, [](int settings) {
                instance().notify(AbilityBackend::Kind::Simulated, settings);
            });
            if (QCoreApplication *application = QCoreApplication::instance())
                source->moveToThread(application->thread());
            startSimulated = [source] {
                onApplicationThread([source] {
                    if (source)
                        static_cast<SimulatedStateWatch *>(source.data())->start();
                });
            };
            m_simulatedSource = source;
            m_simulatedFile = stateFile;
        }
    } else if (m_simulatedSource) {
        dropped.append(m_simulatedSource);
        m_simulatedSource = nullptr;
        m_simulatedFile.clear();
    }

    if (system == 0) {
        if (m_systemSource)
            dropped.append(m_systemSource);
        m_systemSource = nullptr;
        m_systemSettings = 0;
    }
    const auto dropThenStart = [dropped, startSimulated] {
        for (const QPointer<QObject> &source : dropped)
            dropSource(source);
        startSimulated();
    };
    if (system == 0 || ((system & ~m_systemSettings) == 0 && m_systemSource))
        return dropThenStart;
    const AbilityBackend::WatchFactory factory = AbilityBackend::systemWatchFactory();
    if (!factory)
        return dropThenStart;
    if (!m_systemSource) {
        m_systemSource = factory(&SettingsWatchHub::systemChanged);
        if (!m_systemSource)
            return dropThenStart;
        if (QCoreApplication *application = QCoreApplication::instance())
            m_systemSource->moveToThread(application->thread());
    }
    m_systemSettings |= system;
    const QPointer<QObject> source = m_systemSource;
    const int settings = m_systemSettings;
    return [dropThenStart, source, settings] {
        dropThenStart();
        onApplicationThread([source, settings] {
            if (source)
                QMetaObject::invokeMethod(source, "watch", Qt::DirectConnection, Q_ARG(int, settings));
        });
    };
}
