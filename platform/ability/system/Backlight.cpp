// SPDX-License-Identifier: MIT
#include "Backlight.h"

#include "BusCalls.h"
#include "BusConnection.h"
#include "SystemLog.h"
#include "SystemStatus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>

#include <cmath>

namespace {

const QString maxBrightnessFile = QStringLiteral("max_brightness");
const QString brightnessFile = QStringLiteral("brightness");

// The kinds of backlight interface, best first, as the kernel names them.
const QStringList interfaceKinds = {QStringLiteral("firmware"), QStringLiteral("platform"), QStringLiteral("raw")};

} // namespace

// The variable is read once per object; changing it later does not move this object.
Backlight::Backlight()
    : m_directory(qEnvironmentVariable("VESTRA_ABILITY_BACKLIGHT_DIR", QStringLiteral("/sys/class/backlight")))
{
}

QString Backlight::directory() const
{
    return m_directory;
}

bool Backlight::readValue(const QString &name, const QString &file, qint64 &value) const
{
    QFile input(m_directory + QLatin1Char('/') + name + QLatin1Char('/') + file);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    // At most 64 bytes are read and the newline trimmed. A non-numeric or negative text fails.
    value = input.read(64).trimmed().toLongLong(&ok);
    return ok && value >= 0;
}

QStringList Backlight::names() const
{
    // Entries sorted by name, so the list order is stable between calls.
    const QStringList entries = QDir(m_directory).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Starting past every rank lets the first usable device set the kind.
    int bestKind = interfaceKinds.size();
    QStringList best;
    for (const QString &name : entries) {
        qint64 maximum = 0;
        qint64 current = 0;
        // A device whose max_brightness is unreadable or 0 is skipped, so no level is ever divided
        // by 0.
        if (!readValue(name, maxBrightnessFile, maximum) || maximum <= 0 || !readValue(name, brightnessFile, current))
            continue;
        QFile typeFile(m_directory + QLatin1Char('/') + name + QStringLiteral("/type"));
        QString kind;
        if (typeFile.open(QIODevice::ReadOnly))
            kind = QString::fromLatin1(typeFile.read(32).trimmed());
        // A missing or unknown type ranks as raw. Example: acpi_video0 typed firmware and
        // intel_backlight typed raw gives rank 0 against 2, so only acpi_video0 is listed.
        int rank = interfaceKinds.indexOf(kind);
        if (rank < 0)
            rank = interfaceKinds.size() - 1;
        // A better kind drops the names collected so far; equal ranks accumulate.
        if (rank < bestKind) {
            bestKind = rank;
            best.clear();
        }
        if (rank == bestKind)
            best << name;
    }
    return best;
}

int Backlight::levels(QMap<QString, double> &levels) const
{
    QMap<QString, double> result;
    for (const QString &name : names()) {
        qint64 maximum = 0;
        qint64 current = 0;
        // A device that fails now fails the whole reply. Results go to a local map first, so the
        // caller's map stays unchanged.
        if (!readValue(name, maxBrightnessFile, maximum) || maximum <= 0 || !readValue(name, brightnessFile, current))
            return ReplyCode::Failed;
        // Example: brightness 120 with max_brightness 240 gives 0.5.
        result.insert(name, double(current) / double(maximum));
    }
    levels = result;
    return ReplyCode::Ok;
}

int Backlight::setLevel(const QString &name, double level, ServiceDeadline &deadline) const
{
    // NaN and infinity are refused here; qBound would not turn NaN into a bound.
    if (!std::isfinite(level))
        return ReplyCode::Failed;
    // Only devices of the preferred kind, as names() chooses them, can be set.
    if (!names().contains(name))
        return ReplyCode::NoDevice;
    qint64 maximum = 0;
    if (!readValue(name, maxBrightnessFile, maximum) || maximum <= 0)
        return ReplyCode::Failed;
    const double kept = qBound(minimumLevel, level, maximumLevel);
    // Example: level 0.05 with maximum 937 is kept at 0.1, and llround(93.7) gives 94. With
    // maximum 3, 0.1 gives 0, which is raised to 1, so the panel is never written fully dark.
    const auto value = static_cast<uint>(qBound<qint64>(1, std::llround(kept * maximum), maximum));

    // "auto" stands for the session of the caller.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
        QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("SetBrightness"));
    call << QStringLiteral("backlight") << name << value;
    const QDBusMessage reply = BusCalls::call(BusConnection::system(deadline), call, deadline);
    // The reply is turned into a ReplyCode by BusCalls, so logind's errors reach the caller as
    // codes.
    const int status = BusCalls::statusOf(reply);
    if (status != ReplyCode::Ok && !BusCalls::refused(reply)) // a refusal is logged where it came
        qCWarning(lcSystemAbility) << "logind did not set the brightness:" << reply.errorName() << reply.errorMessage();
    return status;
}
