// SPDX-License-Identifier: MIT
#include "AmplificationWatch.h"

#include "AmplificationSetting.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

// The setting is read here, so only a change after construction calls back.
AmplificationWatch::AmplificationWatch(const QString &settingsFile, std::function<void()> changed, QObject *parent)
    : QObject(parent)
    , m_file(settingsFile)
    , m_changed(std::move(changed))
    , m_watcher(new QFileSystemWatcher(this))
    , m_enabled(AmplificationSetting::instance().enabled(settingsFile))
{
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &AmplificationWatch::look);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &AmplificationWatch::look);
    watchPaths();
}

void AmplificationWatch::watchPaths()
{
    const QFileInfo file(m_file);
    const QString folder = file.absolutePath();
    // The configuration folder is the parent of the file's folder.
    const QString configuration = QFileInfo(folder).absolutePath();
    QStringList paths;
    // Each path is added only if it exists now and is not yet watched, so repeated calls add just
    // newly made paths.
    for (const QString &path : {m_file, folder, configuration}) {
        if (QFileInfo::exists(path) && !m_watcher->files().contains(path) && !m_watcher->directories().contains(path))
            paths << path;
    }
    if (!paths.isEmpty())
        m_watcher->addPaths(paths);
}

void AmplificationWatch::look()
{
    // A file replaced or made anew is watched anew.
    watchPaths();
    // Events for unrelated files in the folders land here too; comparing with the last value drops
    // them.
    const bool enabled = AmplificationSetting::instance().enabled(m_file);
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_changed();
}
