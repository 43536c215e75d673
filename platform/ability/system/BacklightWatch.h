// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QSocketNotifier;
class QTimer;

// Tells when the backlight's level may have changed, and when backlight
// devices come or go (a driver loaded, unloaded or reloaded), so that the
// brightness is read again.
//
// With inotify: the brightness and actual_brightness files of the devices
// (the kernel marks the latter changed when the firmware or a hot key moves
// the level), each device's folder (its files appear after it), the
// backlight folder itself (devices added or removed) and its parent (the
// folder made later). The kernel makes sysfs entries without inotify
// events, so in /sys the kernel's device events for the "backlight"
// subsystem are heard as well. After every event the watches are pointed
// at the devices there are now.
//
// Bursts are merged: the first event is told at once; while mergeMs have not
// passed since, further ones wait and are told together, once.
class BacklightWatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int mergeMs = 20;

    explicit BacklightWatch(QObject *parent = nullptr);
    ~BacklightWatch() override;

    // The folder watched (Backlight::directory()).
    QString directory() const { return m_directory; }

Q_SIGNALS:
    void changed();

private:
    void eventsArrived();
    void deviceEventsArrived();
    void quietEnded();
    void drain();
    bool drainDeviceEvents();
    void tell();
    void watchPaths();
    void listenToDeviceEvents();

    QString m_directory;
    // The backlight folder's name in its parent.
    QString m_name;
    int m_inotify = -1;
    int m_uevents = -1;
    QSocketNotifier *m_notifier = nullptr;
    QSocketNotifier *m_deviceNotifier = nullptr;
    QTimer *m_quiet = nullptr;
    bool m_due = false;
    int m_parentWatch = -1;
    QSet<int> m_watches;
};
