// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class ServiceDeadline;

// Opens the desktop's settings application at a module or page.
//
// Module and page are this library's names ("sound", "network|wifi", ...);
// a table turns them into the panels of GNOME Settings or the modules (KCMs)
// of KDE System Settings. Names differ between versions of the desktops, so
// each entry lists its candidates newest first, and the first one installed
// on this machine is opened:
// - a GNOME Settings panel NAME is installed as gnome-NAME-panel.desktop in
//   the folder "applications" of the XDG data directories;
// - a KDE module kcm_ID as kcm_ID.desktop there (or in "kservices5"), or as
//   the plug-in kcm_ID.so in the system's plug-in folders of Qt 5 and of
//   Qt 6 alike, whichever Qt this library uses, and in QT_PLUGIN_PATH's
//   (plasma/kcms/...). A page only Plasma 6 has in a module Plasma 5 has too
//   counts only as a plug-in in Qt 6's folders.
// A GNOME page may open a page inside a panel ("system about").
// A page without an entry of its own, or none of whose candidates is
// installed, opens its module, checked the same way.
//
// How the page is opened, and how we know it was:
// - GNOME Settings is asked on the session bus (org.gnome.Settings, the
//   org.freedesktop.Application interface: its action "launch-panel", or
//   Activate for the whole application), which the bus starts when it is not
//   running. Its answer tells that the page opened; an error (the bus could
//   not start it, it died while starting: Spawn.ChildExited, ...) tells that
//   it did not. It may take longer to start than a reply may wait: when it
//   has not answered within StartWatchMs (or the ability object's deadline,
//   whichever ends first), nothing has failed so far and the page counts as
//   opened.
// - Otherwise (KDE System Settings, which hands a request to its running
//   instance by itself; GNOME Settings where the bus does not offer it), the
//   program is started fully detached (DetachedProcess: no stream and no
//   process group of ours, never through a shell) with an argument list taken
//   from the table, and watched for StartWatchMs: when it could not be
//   started, or ended within that time with a status other than 0 or by a
//   signal, it failed; ending with 0 (a hand-over to a running instance) or
//   still running then counts as opened.
class SettingsLauncher
{
public:
    // The longest a request waits to see whether the settings application
    // failed at once, in milliseconds.
    static constexpr int StartWatchMs = 500;

    explicit SettingsLauncher(ServiceDeadline &deadline);

    // Each returns 0 once the application was started, ReplyCode::NotFound
    // without a settings application, ReplyCode::NotSupported for a module
    // (also an empty one) the installed application has no page for,
    // ReplyCode::Failed when it could not be started or failed at once,
    // and ReplyCode::Unavailable when the session bus gave no answer in
    // time.
    int show() const;
    int showModule(const QString &module) const;
    int showModulePage(const QString &module, const QString &page) const;

private:
    int open(const QString &module, const QString &page, bool wholeApplication) const;

    ServiceDeadline &m_deadline;
};
