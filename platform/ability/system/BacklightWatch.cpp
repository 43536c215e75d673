// SPDX-License-Identifier: MIT
#include "BacklightWatch.h"

#include "Backlight.h"
#include "SystemLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <linux/netlink.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A level file: written, or gone with its device.
const uint32_t levelEvents = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
// A folder: entries made, removed or renamed, or the folder itself gone.
const uint32_t folderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF
        | IN_ONLYDIR;
// The kernel's multicast group of device events.
const unsigned kernelEventGroup = 1;
// Compared whole against each zero-separated field of a uevent.
const QByteArray backlightSubsystem = QByteArrayLiteral("SUBSYSTEM=backlight");

} // namespace

// An absolute directory lets its parent and last name be derived. m_name is matched against
// entries reported in the parent folder.
BacklightWatch::BacklightWatch(QObject *parent)
    : QObject(parent)
    , m_directory(QFileInfo(Backlight().directory()).absoluteFilePath())
    , m_name(QFileInfo(m_directory).fileName())
{
    // After each tell, events are held for mergeMs and then told at most once, so a burst of
    // writes gives one change.
    m_quiet = new QTimer(this);
    m_quiet->setSingleShot(true);
    m_quiet->setInterval(mergeMs);
    connect(m_quiet, &QTimer::timeout, this, &BacklightWatch::quietEnded);

    // Non-blocking, because drain() reads until the queue is empty.
    m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_inotify < 0) {
        qCWarning(lcSystemAbility) << "Cannot watch the backlight for changes:" << std::strerror(errno);
    } else {
        m_notifier = new QSocketNotifier(m_inotify, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &BacklightWatch::eventsArrived);
        watchPaths();
    }
    // Kernel device events are heard only for a real sysfs directory; a directory elsewhere is
    // watched by inotify alone.
    if (m_directory.startsWith(QLatin1String("/sys/")))
        listenToDeviceEvents();
}

BacklightWatch::~BacklightWatch()
{
    delete m_notifier;
    delete m_deviceNotifier;
    if (m_inotify >= 0)
        ::close(m_inotify);
    if (m_uevents >= 0)
        ::close(m_uevents);
}

void BacklightWatch::listenToDeviceEvents()
{
    m_uevents = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = kernelEventGroup;
    // A socket that cannot join the group is closed and treated like one never made.
    if (m_uevents >= 0 && ::bind(m_uevents, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(m_uevents);
        m_uevents = -1;
    }
    if (m_uevents < 0) {
        qCWarning(lcSystemAbility) << "Cannot hear backlight devices come and go:" << std::strerror(errno);
        return;
    }
    m_deviceNotifier = new QSocketNotifier(m_uevents, QSocketNotifier::Read, this);
    connect(m_deviceNotifier, &QSocketNotifier::activated, this, &BacklightWatch::deviceEventsArrived);
}

// Once drained, a notifier that is left on would wake for each new event. During the quiet time it
// is switched off, and quietEnded picks the events up.
void BacklightWatch::eventsArrived()
{
    drain();
    if (!m_due)
        return;
    if (m_quiet->isActive()) {
        // Not woken again before the quiet time ends: it tells then.
        m_notifier->setEnabled(false);
        return;
    }
    tell();
}

// Device events are drained on each wake and only mark a change as due while the quiet time runs.
void BacklightWatch::deviceEventsArrived()
{
    if (!drainDeviceEvents())
        return;
    m_due = true;
    if (m_quiet->isActive())
        return;
    tell();
}

// Events queued while the notifier was off are drained before it is switched on. Changes seen by
// either source are told once.
void BacklightWatch::quietEnded()
{
    if (m_inotify >= 0) {
        drain();
        m_notifier->setEnabled(true);
    }
    if (m_due)
        tell();
}

void BacklightWatch::drain()
{
    alignas(inotify_event) char buffer[16384];
    // Reads until the non-blocking descriptor returns EAGAIN or 0; an interrupted read is retried.
    for (;;) {
        const ssize_t got = ::read(m_inotify, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return;
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            // Each record is the fixed header followed by len bytes of name.
            at += ssize_t(sizeof(inotify_event) + event->len);
            // An overflowed queue lost events, so a change is assumed.
            if (event->mask & IN_Q_OVERFLOW)
                m_due = true;
            else if (event->wd == m_parentWatch)
                m_due = m_due || (event->len > 0 && QFile::decodeName(event->name) == m_name);
            // Not the end of a watch dropped here.
            else if (m_watches.contains(event->wd))
                m_due = true;
        }
    }
}

bool BacklightWatch::drainDeviceEvents()
{
    bool concerned = false;
    char buffer[8192];
    for (;;) {
        sockaddr_nl sender{};
        socklen_t senderSize = sizeof sender;
        // Reads datagrams until the non-blocking socket is empty.
        const ssize_t got = ::recvfrom(m_uevents, buffer, sizeof buffer - 1, 0, reinterpret_cast<sockaddr *>(&sender),
                                       &senderSize);
        if (got < 0 && errno == EINTR)
            continue;
        // After ENOBUFS the socket is still read, so queued events are not left behind.
        if (got < 0 && errno == ENOBUFS) {
            // Events were lost: any of them may have been a backlight's.
            concerned = true;
            continue;
        }
        if (got <= 0)
            return concerned;
        // Only the kernel's own: "ACTION@DEVPATH", then "KEY=VALUE" fields,
        // each ending with a zero byte.
        if (sender.nl_pid != 0)
            continue;
        // Example: a datagram whose fields include "SUBSYSTEM=backlight" marks the batch as
        // concerned; others leave it as it was.
        const QList<QByteArray> fields = QByteArray(buffer, int(got)).split('\0');
        concerned = concerned || fields.contains(backlightSubsystem);
    }
}

// The change is cleared and the quiet time started before emitting. Events caused by handlers of
// changed() are therefore held until the quiet time ends.
void BacklightWatch::tell()
{
    m_due = false;
    if (m_inotify >= 0)
        watchPaths();
    m_quiet->start();
    emit changed();
}

void BacklightWatch::watchPaths()
{
    QSet<int> watches;
    // inotify_add_watch returns the same descriptor for an inode already watched, replacing its
    // mask. Re-adding is therefore harmless, and the set ends up holding exactly the current
    // watches.
    const auto add = [&](const QString &path, uint32_t events) {
        const int watch = inotify_add_watch(m_inotify, QFile::encodeName(path).constData(), events);
        if (watch >= 0)
            watches.insert(watch);
        return watch >= 0;
    };
    // The folder made later, or made again.
    m_parentWatch = inotify_add_watch(m_inotify, QFile::encodeName(QFileInfo(m_directory).absolutePath()).constData(),
                                      folderEvents);
    if (m_parentWatch >= 0)
        watches.insert(m_parentWatch);
    if (add(m_directory, folderEvents)) {
        const QDir directory(m_directory);
        // Every device folder, also one whose files are not all there yet.
        for (const QString &name : directory.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            add(directory.filePath(name), folderEvents);
            for (const char *file : {"brightness", "actual_brightness"})
                add(directory.filePath(name + QLatin1Char('/') + QLatin1String(file)), levelEvents);
        }
    }
    // Descriptors not added again this time belong to paths now gone and are removed.
    for (const int watch : qAsConst(m_watches)) {
        if (!watches.contains(watch))
            inotify_rm_watch(m_inotify, watch);
    }
    m_watches = watches;
}
