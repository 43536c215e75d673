// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class ServiceDeadline;

// The power saver of power-profiles-daemon: on when the active profile is
// "power-saver".
//
// The profile that was active before the power saver was switched on here is
// kept in $XDG_STATE_HOME/vestra/power-profile-before-saver (XDG_STATE_HOME
// defaults to ~/.local/state), so that switching off returns to it also from
// another process or after the host was restarted. What the file holds is
// only sent back to the daemon when the daemon lists it among its profiles.
class PowerProfiles
{
public:
    explicit PowerProfiles(ServiceDeadline &deadline);

    // Both return 0 on success, ReplyCode::NoDevice when the daemon is not
    // there, ReplyCode::Failed when it refused and ReplyCode::Unavailable
    // when it did not answer in time.
    int powerSaverEnabled(bool &enabled) const;
    // Switching on selects "power-saver"; switching off goes back to the
    // profile that was active before it was switched on here ("balanced"
    // when it was not, or when that profile is refused). A power saver that is
    // on (off) already gives ReplyCode::AlreadyOn (AlreadyOff) and no change.
    int setPowerSaver(bool enable) const;

    static QString stateFilePath();

private:
    struct Service
    {
        QString name;
        QString path;
    };

    int activeProfile(Service &service, QString &profile) const;
    int setActiveProfile(const Service &service, const QString &profile) const;
    // The names of the profiles the daemon offers (its "Profiles").
    int offeredProfiles(const Service &service, QStringList &profiles) const;
    // The kept profile when the daemon offers it, else "balanced".
    QString profileToRestore(const Service &service) const;

    ServiceDeadline &m_deadline;
};
