// SPDX-License-Identifier: MIT
#include "SimulatedStateWatch.h"

#include "SettingsWatcher.h"
#include "SimulatedControlCenter.h"
#include "StateFileAccess.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

// The keys of the state and the settings they hold.
const struct {
    const char *key;
    SettingsWatcher::Setting setting;
} watchedKeys[] = {
    {"speaker", SettingsWatcher::Speaker},
    {"microphone", SettingsWatcher::Microphone},
    {"brightness", SettingsWatcher::Brightness},
    {"wifi", SettingsWatcher::Wifi},
    {"bluetooth", SettingsWatcher::Bluetooth},
    {"powerSaver", SettingsWatcher::PowerSaver},
};

} // namespace

SimulatedStateWatch::SimulatedStateWatch(const QString &stateFile, Notify notify)
    : m_file(QFileInfo(stateFile).absoluteFilePath())
    , m_notify(std::move(notify))
    , m_watcher(this)
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &SimulatedStateWatch::look);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &SimulatedStateWatch::look);
}

void SimulatedStateWatch::start()
{
    m_seen = read();
    const QString folder = QFileInfo(m_file).absolutePath();
    if (!m_watcher.addPath(folder))
        qWarning().noquote() << "Cannot watch the folder of the ability state file " + m_file
                        + ": changes by other processes are not seen";
    if (QFileInfo::exists(m_file))
        m_watcher.addPath(m_file);
}

QJsonObject SimulatedStateWatch::read() const
{
    // Only a regular file of bounded size is read: a FIFO or a device put
    // there would block or never end.
    QByteArray content;
    QString reason;
    switch (StateFileAccess::read(m_file, SimulatedControlCenter::maxStateFileBytes, content, reason)) {
    case StateFileAccess::Outcome::Read:
        break;
    case StateFileAccess::Outcome::Missing:
        return SimulatedControlCenter::defaultState();
    case StateFileAccess::Outcome::NotRegular:
    case StateFileAccess::Outcome::TooLarge:
    case StateFileAccess::Outcome::Unreadable:
        return m_seen;
    }
    const QJsonDocument document = QJsonDocument::fromJson(content);
    // A file caught half written, or broken, changes nothing yet.
    if (!document.isObject())
        return m_seen;
    return SimulatedControlCenter::normalizedState(document.object());
}

void SimulatedStateWatch::look()
{
    // A file renamed over the watched one ends that watch.
    if (!m_watcher.files().contains(m_file) && QFileInfo::exists(m_file))
        m_watcher.addPath(m_file);

    const QJsonObject now = read();
    int changed = 0;
    for (const auto &watched : watchedKeys) {
        const QString key = QLatin1String(watched.key);
        if (now.value(key) != m_seen.value(key))
            changed |= watched.setting;
    }
    m_seen = now;
    if (changed != 0)
        m_notify(changed);
}
