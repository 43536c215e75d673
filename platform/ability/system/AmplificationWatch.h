// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QFileSystemWatcher;

// Tells when the speaker's amplification (AmplificationSetting) is switched
// on or off in the backend's settings file: inotify on the file, on its
// folder and on the configuration folder above it, so that a file written
// by replacing it, or made later with its folder, is noticed too. Nothing
// is told for a write that leaves the setting as it was.
class AmplificationWatch : public QObject
{
    Q_OBJECT
public:
    AmplificationWatch(const QString &settingsFile, std::function<void()> changed, QObject *parent = nullptr);

private:
    void look();
    void watchPaths();

    QString m_file;
    std::function<void()> m_changed;
    QFileSystemWatcher *m_watcher;
    bool m_enabled;
};
