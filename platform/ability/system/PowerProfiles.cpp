// SPDX-License-Identifier: MIT
#include "PowerProfiles.h"

#include "BusCalls.h"
#include "BusConnection.h"
#include "ServiceDeadline.h"
#include "StateFileAccess.h"
#include "SystemLog.h"
#include "SystemStatus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

namespace {

const QString powerSaverProfile = QStringLiteral("power-saver");
const QString defaultProfile = QStringLiteral("balanced");
const QString activeProfileProperty = QStringLiteral("ActiveProfile");
const QString profilesProperty = QStringLiteral("Profiles");
// Upper bound in bytes passed to StateFileAccess::read for the state file; a larger file comes
// back as TooLarge, is logged, and counts as no profile kept.
constexpr qint64 longestProfileName = 256;

// The daemon's current name first, then the one older releases use; the
// interface is named like the service.
const QString serviceNames[][2] = {
    {QStringLiteral("org.freedesktop.UPower.PowerProfiles"), QStringLiteral("/org/freedesktop/UPower/PowerProfiles")},
    {QStringLiteral("net.hadess.PowerProfiles"), QStringLiteral("/net/hadess/PowerProfiles")},
};

// Threads of this process take turns with the state file; other processes
// only ever see it whole (written to a copy, then renamed).
QMutex stateMutex;

// Gives the kept profile with surrounding whitespace trimmed, or an empty string when the file is
// missing or cannot be read. Either empty case makes profileToRestore fall back to "balanced".
QString storedProfile()
{
    QMutexLocker locker(&stateMutex);
    // Only a regular file, opened without blocking: a FIFO there would hold
    // the request for ever, a device would be read without end.
    const QString path = PowerProfiles::stateFilePath();
    QByteArray content;
    QString reason;
    switch (StateFileAccess::read(path, longestProfileName, content, reason)) {
    case StateFileAccess::Outcome::Read:
        // trimmed() drops the newline that storeProfile appends, so "performance\n" becomes
        // "performance".
        return QString::fromUtf8(content).trimmed();
    case StateFileAccess::Outcome::Missing:
        break;
    case StateFileAccess::Outcome::NotRegular:
    case StateFileAccess::Outcome::TooLarge:
    case StateFileAccess::Outcome::Unreadable:
        qCWarning(lcSystemAbility).noquote() << "Cannot read the profile before the power saver from " + path + " ("
                        + reason + ")";
        break;
    }
    return {};
}

// An empty profile removes the file; any other profile is written through QSaveFile. A failure
// here is only logged, and the caller's switch still reports its own status.
void storeProfile(const QString &profile)
{
    QMutexLocker locker(&stateMutex);
    const QString path = PowerProfiles::stateFilePath();
    // Never replaced, written through or removed when it is no regular file
    // (a device would be replaced by the saved file).
    QString reason;
    if (!StateFileAccess::mayReplace(path, reason)) {
        qCWarning(lcSystemAbility).noquote() << "Not keeping the profile before the power saver in " + path + ": "
                        + reason;
        return;
    }
    // Switching off passes an empty profile, so nothing stale is left for a later switch-off to
    // return to.
    if (profile.isEmpty()) {
        QFile::remove(path);
        return;
    }
    // Creates the vestra directory under the state home the first time a profile is kept.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(profile.toUtf8() + '\n') < 0 || !file.commit())
        qCWarning(lcSystemAbility) << "Cannot keep the profile before the power saver in" << path;
}

// Same status as BusCalls::statusOf, but every non-Ok reply except a refusal is also logged with
// the daemon's error name and message.
int statusOf(const QDBusMessage &reply)
{
    const int status = BusCalls::statusOf(reply);
    if (status != ReplyCode::Ok && !BusCalls::refused(reply)) // a refusal is logged where it came
        qCWarning(lcSystemAbility) << "power-profiles-daemon:" << reply.errorName() << reply.errorMessage();
    return status;
}

} // namespace

PowerProfiles::PowerProfiles(ServiceDeadline &deadline)
    : m_deadline(deadline)
{
}

QString PowerProfiles::stateFilePath()
{
    QString directory = qEnvironmentVariable("XDG_STATE_HOME");
    // Both an unset and a relative XDG_STATE_HOME fall back to the home directory. For example,
    // "state" gives ~/.local/state/vestra/power-profile-before-saver.
    if (directory.isEmpty() || QDir::isRelativePath(directory))
        directory = QDir::homePath() + QStringLiteral("/.local/state");
    return directory + QStringLiteral("/vestra/power-profile-before-saver");
}

// Tries the service names in order. A missing service moves on to the next one, while any other
// failure stops the search with its status. NoDevice results only when neither service exists. The
// answering name and path go into `service` so that later calls reach the same daemon.
int PowerProfiles::activeProfile(Service &service, QString &profile) const
{
    const QDBusConnection bus = BusConnection::system(m_deadline);
    if (!bus.isConnected())
        return ReplyCode::Unavailable;
    for (const auto &candidate : serviceNames) {
        QDBusMessage call = QDBusMessage::createMethodCall(candidate[0], candidate[1],
                                                           QStringLiteral("org.freedesktop.DBus.Properties"),
                                                           QStringLiteral("Get"));
        // Properties.Get takes the interface name and then the property; here the interface name
        // equals the service name.
        call << candidate[0] << activeProfileProperty;
        const QDBusMessage reply = BusCalls::call(bus, call, m_deadline);
        if (BusCalls::serviceMissing(reply))
            continue;
        const int status = statusOf(reply);
        if (status != ReplyCode::Ok)
            return status;
        service = {candidate[0], candidate[1]};
        // A reply that is not a string yields an empty profile, which powerSaverEnabled reads as
        // off.
        profile = reply.arguments().value(0).value<QDBusVariant>().variant().toString();
        return ReplyCode::Ok;
    }
    return ReplyCode::NoDevice;
}

// Appends to `profiles` rather than replacing it. Map entries whose "Profile" is missing or not a
// string are skipped, and a value that is not aa{sv} gives Failed.
int PowerProfiles::offeredProfiles(const Service &service, QStringList &profiles) const
{
    QVariant value;
    const int status = BusCalls::property(BusConnection::system(m_deadline), service.name, service.path, service.name,
                                          profilesProperty, m_deadline, value);
    if (status != ReplyCode::Ok)
        return status;
    // aa{sv}: one map per profile, its name under "Profile".
    if (!value.canConvert<QDBusArgument>())
        return ReplyCode::Failed;
    const QDBusArgument list = value.value<QDBusArgument>();
    if (list.currentSignature() != QLatin1String("aa{sv}"))
        return ReplyCode::Failed;
    list.beginArray();
    while (!list.atEnd()) {
        QVariantMap profile;
        list >> profile;
        const QVariant name = profile.value(QStringLiteral("Profile"));
        if (name.userType() == QMetaType::QString)
            profiles << name.toString();
    }
    list.endArray();
    return ReplyCode::Ok;
}

QString PowerProfiles::profileToRestore(const Service &service) const
{
    const QString stored = storedProfile();
    // "power-saver" and "balanced" resolve to "balanced" without asking the daemon, since that is
    // the fallback anyway.
    if (stored.isEmpty() || stored == powerSaverProfile || stored == defaultProfile)
        return defaultProfile;
    // The file is anyone's to write: only a profile the daemon offers is
    // sent to it.
    QStringList offered;
    if (offeredProfiles(service, offered) != ReplyCode::Ok) {
        qCWarning(lcSystemAbility) << "power-profiles-daemon did not list its profiles; going back to"
                                   << defaultProfile;
        return defaultProfile;
    }
    if (!offered.contains(stored)) {
        qCWarning(lcSystemAbility) << "The profile kept before the power saver," << stored
                                   << "is none power-profiles-daemon offers; going back to" << defaultProfile;
        return defaultProfile;
    }
    return stored;
}

int PowerProfiles::setActiveProfile(const Service &service, const QString &profile) const
{
    return BusCalls::setProperty(BusConnection::system(m_deadline), service.name, service.path, service.name,
                                 activeProfileProperty, profile, m_deadline);
}

// `enabled` is written only when the daemon answered; on any error it keeps the caller's value.
int PowerProfiles::powerSaverEnabled(bool &enabled) const
{
    Service service;
    QString profile;
    const int status = activeProfile(service, profile);
    if (status == ReplyCode::Ok)
        enabled = profile == powerSaverProfile;
    return status;
}

int PowerProfiles::setPowerSaver(bool enable) const
{
    Service service;
    QString profile;
    int status = activeProfile(service, profile);
    if (status != ReplyCode::Ok)
        return status;
    // For example, an active "power-saver" with enable true, or any other profile with enable
    // false, changes nothing.
    if ((profile == powerSaverProfile) == enable)
        return SystemStatus::alreadyIn(enable);

    // The previous profile (for example "performance") is kept only after the daemon accepted
    // "power-saver", so a refused switch leaves the file as it was.
    if (enable) {
        status = setActiveProfile(service, powerSaverProfile);
        if (status == ReplyCode::Ok)
            storeProfile(profile);
        return status;
    }
    const QString previous = profileToRestore(service);
    status = setActiveProfile(service, previous);
    // That profile may be gone since (another machine state, another daemon).
    if (status == ReplyCode::Failed && previous != defaultProfile)
        status = setActiveProfile(service, defaultProfile);
    // The file is removed only once some profile was set, so a switch-off that failed can still
    // return to the kept profile next time.
    if (status == ReplyCode::Ok)
        storeProfile({});
    return status;
}
