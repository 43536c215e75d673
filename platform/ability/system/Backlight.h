// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class ServiceDeadline;

// The backlight of the built-in panel, read from sysfs and set through
// logind, which lets the user of the active session change it without
// further rights.
//
// The sysfs directory is /sys/class/backlight unless VESTRA_ABILITY_BACKLIGHT_DIR
// names another one.
class Backlight
{
public:
    Backlight();

    // The devices to use. Where one panel has several interfaces, only those of
    // the preferred kind (firmware, then platform, then raw) are listed.
    QStringList names() const;

    // Each device's level, brightness / max_brightness. 0, or
    // ReplyCode::Failed when a device cannot be read.
    int levels(QMap<QString, double> &levels) const;

    // Sets the level of a listed device, kept between 0.1 and 1.0. 0,
    // ReplyCode::NoDevice for a name not listed, ReplyCode::Unavailable
    // when logind is not there or did not answer before the deadline and
    // ReplyCode::Failed when it refused.
    int setLevel(const QString &name, double level, ServiceDeadline &deadline) const;

    // The sysfs directory the devices are read from.
    QString directory() const;

    static constexpr double minimumLevel = 0.1;
    static constexpr double maximumLevel = 1.0;

private:
    bool readValue(const QString &name, const QString &file, qint64 &value) const;

    QString m_directory;
};
