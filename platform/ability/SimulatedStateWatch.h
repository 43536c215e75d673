// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QSocketNotifier;
class QTimer;

// Watches the simulated backend's state file for changes by any process and
// tells which settings differ from what it saw last.
//
// The file is followed in every form it takes under its name: written in
// place, replaced whole (a new file renamed over it, as the backend writes),
// removed and made again, replaced by a symbolic link (or a link's target
// replaced), or sharing its content with other hard links. With inotify, the
// file itself is watched (whatever name it is written through), and the
// folder of its name and of every link on the way to it, for that name only:
// when the name comes to stand for another file, the watch moves to it.
//
// Bursts are merged: the first event is looked at at once, and while
// mergeMs have not passed since, further events wait and are looked at
// together, once. A flood of rewrites costs at most one read of the file per
// mergeMs, and the last state is always read after the last event. A read
// that finds the file empty or half written takes the last good state (see
// SimulatedStateFile), so it tells of nothing that was not written.
class SimulatedStateWatch : public QObject
{
    Q_OBJECT
public:
    using Notify = std::function<void(int settings)>;

    static constexpr int mergeMs = 20;

    SimulatedStateWatch(const QString &stateFile, Notify notify);
    ~SimulatedStateWatch() override;

    // Takes the file's present state as the starting point and begins to
    // watch. Called on the thread the object lives on.
    void start();

private:
    void eventsArrived();
    void quietEnded();
    // Reads the pending events; true when one may concern the file.
    bool drain();
    void look();
    // Points the watches at what the name stands for now.
    void watchPaths();
    QJsonObject read();

    QString m_file;
    Notify m_notify;
    int m_inotify = -1;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_quiet = nullptr;
    bool m_due = false;
    int m_fileWatch = -1;
    // Folder watches and the names in them that lead to the file.
    QHash<int, QSet<QString>> m_folders;
    QJsonObject m_seen;
};
