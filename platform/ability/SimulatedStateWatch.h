// SPDX-License-Identifier: MIT
#pragma once

#include <QFileSystemWatcher>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>

// Watches the simulated backend's state file for changes by any process and
// tells which settings differ from what it saw last.
//
// The file is replaced whole when written (a new file renamed over the old
// one), so both the file and its folder are watched: the folder tells of the
// new file, after which the file is watched again. Lock files coming and
// going in the folder only cost a read that finds nothing changed.
class SimulatedStateWatch : public QObject
{
    Q_OBJECT
public:
    using Notify = std::function<void(int settings)>;

    SimulatedStateWatch(const QString &stateFile, Notify notify);

    // Takes the file's present state as the starting point and begins to
    // watch. Called on the thread the object lives on.
    void start();

private:
    void look();
    QJsonObject read() const;

    QString m_file;
    Notify m_notify;
    QFileSystemWatcher m_watcher;
    QJsonObject m_seen;
};
