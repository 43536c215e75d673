#pragma once

#include <QString>

// The power saver of power-profiles-daemon: on when the active profile is
// "power-saver".
class PowerProfiles
{
public:
    // Both return 0 on success, SystemStatus::NoDevice when the daemon is not
    // there, SystemStatus::Failed when it refused and SystemStatus::Unavailable
    // when it did not answer in time.
    int powerSaverEnabled(bool &enabled) const;
    // Switching on selects "power-saver"; switching off goes back to the
    // profile that was active before it was switched on here ("balanced"
    // when it was not).
    int setPowerSaver(bool enable) const;

private:
    struct Service
    {
        QString name;
        QString path;
    };

    int activeProfile(Service &service, QString &profile) const;
    int setActiveProfile(const Service &service, const QString &profile) const;
};
