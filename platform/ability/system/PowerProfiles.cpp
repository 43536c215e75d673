#include "PowerProfiles.h"

#include "SystemLog.h"
#include "SystemStatus.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMutex>
#include <QMutexLocker>

namespace {

const QString powerSaverProfile = QStringLiteral("power-saver");
const QString defaultProfile = QStringLiteral("balanced");
const QString activeProfileProperty = QStringLiteral("ActiveProfile");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// The daemon's current name first, then the one older releases use; the
// interface is named like the service.
const QString serviceNames[][2] = {
    {QStringLiteral("org.freedesktop.UPower.PowerProfiles"), QStringLiteral("/org/freedesktop/UPower/PowerProfiles")},
    {QStringLiteral("net.hadess.PowerProfiles"), QStringLiteral("/net/hadess/PowerProfiles")},
};

// The profile to return to when the power saver is switched off.
QMutex profileMutex;
QString profileBeforeSaver;

bool serviceMissing(const QDBusMessage &reply)
{
    const QDBusError::ErrorType error = QDBusError(reply).type();
    return error == QDBusError::ServiceUnknown || error == QDBusError::UnknownObject
        || error == QDBusError::UnknownInterface || error == QDBusError::UnknownProperty;
}

int statusOf(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ErrorMessage)
        return SystemStatus::Ok;
    qCWarning(lcSystemAbility) << "power-profiles-daemon:" << reply.errorName() << reply.errorMessage();
    return QDBusError(reply).type() == QDBusError::NoReply ? SystemStatus::Unavailable : SystemStatus::Failed;
}

} // namespace

int PowerProfiles::activeProfile(Service &service, QString &profile) const
{
    for (const auto &candidate : serviceNames) {
        QDBusMessage call = QDBusMessage::createMethodCall(candidate[0], candidate[1], propertiesInterface,
                                                           QStringLiteral("Get"));
        call << candidate[0] << activeProfileProperty;
        const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, SystemStatus::ServiceTimeoutMs);
        if (serviceMissing(reply))
            continue;
        const int status = statusOf(reply);
        if (status != SystemStatus::Ok)
            return status;
        service = {candidate[0], candidate[1]};
        profile = reply.arguments().value(0).value<QDBusVariant>().variant().toString();
        return SystemStatus::Ok;
    }
    return SystemStatus::NoDevice;
}

int PowerProfiles::setActiveProfile(const Service &service, const QString &profile) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(service.name, service.path, propertiesInterface,
                                                       QStringLiteral("Set"));
    call << service.name << activeProfileProperty << QVariant::fromValue(QDBusVariant(profile));
    return statusOf(QDBusConnection::systemBus().call(call, QDBus::Block, SystemStatus::ServiceTimeoutMs));
}

int PowerProfiles::powerSaverEnabled(bool &enabled) const
{
    Service service;
    QString profile;
    const int status = activeProfile(service, profile);
    if (status == SystemStatus::Ok)
        enabled = profile == powerSaverProfile;
    return status;
}

int PowerProfiles::setPowerSaver(bool enable) const
{
    Service service;
    QString profile;
    int status = activeProfile(service, profile);
    if (status != SystemStatus::Ok)
        return status;
    if ((profile == powerSaverProfile) == enable)
        return SystemStatus::Ok;

    QMutexLocker locker(&profileMutex);
    if (enable) {
        status = setActiveProfile(service, powerSaverProfile);
        if (status == SystemStatus::Ok)
            profileBeforeSaver = profile;
        return status;
    }
    const QString previous = profileBeforeSaver.isEmpty() ? defaultProfile : profileBeforeSaver;
    status = setActiveProfile(service, previous);
    // That profile may be gone since (another machine state, another daemon).
    if (status == SystemStatus::Failed && previous != defaultProfile)
        status = setActiveProfile(service, defaultProfile);
    if (status == SystemStatus::Ok)
        profileBeforeSaver.clear();
    return status;
}
