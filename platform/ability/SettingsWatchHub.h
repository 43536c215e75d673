// SPDX-License-Identifier: MIT
#pragma once

#include "AbilityBackend.h"
#include "SettingsWatcher.h"

#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <mutex>

// The process's list of live watchers and the sources that feed them: the
// simulated state file's watch and the system module's. Internal to the
// library; SettingsWatcher is its public face.
//
// Sources are QObjects living on the application's thread, made with the
// first watcher that needs them and deleted with the last one. Notifications
// may come from any thread (the sound server's loop, D-Bus, the GUI); each
// is handed to the watchers on their own thread, folded while one is
// already on its way.
class SettingsWatchHub
{
public:
    static SettingsWatchHub &instance();

    void add(SettingsWatcher *watcher);
    void remove(SettingsWatcher *watcher);

    void notify(AbilityBackend::Kind backend, int settings);

private:
    struct Entry
    {
        SettingsWatcher *watcher;
        AbilityBackend::Kind backend;
        int settings;
        QString stateFile;
    };

    // Called with m_mutex held: makes or drops sources as the watchers need
    // them, and returns what starts them, to be run without the lock.
    std::function<void()> updateSources();
    static void systemChanged(int settings);

    // The standard mutex, whose hand-overs ThreadSanitizer sees (a contended
    // QMutex is taken inside Qt's uninstrumented code).
    std::mutex m_mutex;
    QVector<Entry> m_entries;
    QPointer<QObject> m_simulatedSource;
    QString m_simulatedFile;
    QPointer<QObject> m_systemSource;
    int m_systemSettings = 0;
};
