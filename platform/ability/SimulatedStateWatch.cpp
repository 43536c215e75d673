// SPDX-License-Identifier: MIT
#include "SimulatedStateWatch.h"

#include "AbilityLog.h"
#include "SettingsWatcher.h"
#include "SimulatedStateFile.h"
#include "StateFileAccess.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>

#include <limits.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The file, whatever name it is written through.
const uint32_t fileEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_MASK_ADD;
// A folder on the way to it: names made, removed, renamed, written.
const uint32_t folderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_CLOSE_WRITE
        | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// Symbolic links followed before giving up, as the kernel does.
const int maxLinks = 40;

// The target of the symbolic link at `path`, as a clean absolute path, or
// empty when `path` is no symbolic link.
QString linkTarget(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return QString();
    char target[PATH_MAX];
    const ssize_t length = ::readlink(name.constData(), target, sizeof target);
    if (length <= 0 || size_t(length) >= sizeof target)
        return QString();
    const QString given = QFile::decodeName(QByteArray(target, int(length)));
    return QDir::cleanPath(QDir(QFileInfo(path).absolutePath()).absoluteFilePath(given));
}

} // namespace

SimulatedStateWatch::SimulatedStateWatch(const QString &stateFile, Notify notify)
    : m_file(QFileInfo(stateFile).absoluteFilePath())
    , m_notify(std::move(notify))
{
}

SimulatedStateWatch::~SimulatedStateWatch()
{
    delete m_notifier;
    if (m_inotify >= 0)
        ::close(m_inotify);
}

void SimulatedStateWatch::start()
{
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify >= 0) {
        m_notifier = new QSocketNotifier(m_inotify, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &SimulatedStateWatch::eventsArrived);
        m_quiet = new QTimer(this);
        m_quiet->setSingleShot(true);
        m_quiet->setInterval(mergeMs);
        connect(m_quiet, &QTimer::timeout, this, &SimulatedStateWatch::quietEnded);
        // Watching first: a change made while the file is read is seen.
        watchPaths();
    }
    if (m_folders.isEmpty())
        qCWarning(lcSimulated).noquote() << "Cannot watch the folder of the ability state file " + m_file
                        + ": changes by other processes are not seen";
    m_seen = read();
}

void SimulatedStateWatch::eventsArrived()
{
    m_due = drain() || m_due;
    if (m_quiet->isActive()) {
        // Not woken again before the quiet time ends: it looks then.
        m_notifier->setEnabled(false);
        return;
    }
    if (m_due)
        look();
    m_quiet->start();
}

void SimulatedStateWatch::quietEnded()
{
    m_due = drain() || m_due;
    m_notifier->setEnabled(true);
    if (!m_due)
        return;
    look();
    m_quiet->start();
}

bool SimulatedStateWatch::drain()
{
    bool concerned = false;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(m_inotify, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return concerned;
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            if (concerned)
                continue;
            if (event->mask & IN_Q_OVERFLOW) {
                // Events were lost: any of them may have been the file's.
                concerned = true;
            } else if (event->wd == m_fileWatch) {
                concerned = true;
            } else if (m_folders.contains(event->wd)) {
                if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
                    concerned = true;
                else if (event->len > 0)
                    concerned = m_folders.value(event->wd).contains(QFile::decodeName(event->name));
            }
        }
    }
}

void SimulatedStateWatch::watchPaths()
{
    QHash<int, QSet<QString>> folders;
    QString path = m_file;
    for (int link = 0; link <= maxLinks && !path.isEmpty(); ++link) {
        const QFileInfo info(path);
        const int watch = inotify_add_watch(m_inotify, QFile::encodeName(info.absolutePath()).constData(),
                                            folderEvents);
        if (watch >= 0)
            folders[watch].insert(info.fileName());
        path = linkTarget(path);
    }
    // Follows the links: the file the name stands for now, if any. Added to
    // what a folder watch of the same object (a link to a folder) asks for.
    const int file = inotify_add_watch(m_inotify, QFile::encodeName(m_file).constData(), fileEvents);

    QSet<int> stale;
    for (auto it = m_folders.constBegin(); it != m_folders.constEnd(); ++it)
        stale.insert(it.key());
    if (m_fileWatch >= 0)
        stale.insert(m_fileWatch);
    for (auto it = folders.constBegin(); it != folders.constEnd(); ++it)
        stale.remove(it.key());
    stale.remove(file);
    for (const int watch : qAsConst(stale))
        inotify_rm_watch(m_inotify, watch);
    m_folders = folders;
    m_fileWatch = file;
}

QJsonObject SimulatedStateWatch::read()
{
    // Only a regular file of bounded size is read: a FIFO or a device put
    // there would block or never end.
    QJsonObject state;
    QString reason;
    if (SimulatedStateFile::read(StateFileAccess::resolvedPath(m_file), state, reason)
        == SimulatedStateFile::Outcome::Unusable)
        return m_seen;
    return state;
}

void SimulatedStateWatch::look()
{
    m_due = false;
    if (m_inotify >= 0)
        watchPaths();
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
