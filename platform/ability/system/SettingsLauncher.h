// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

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
// The application is started detached, with an argument list taken from the
// table, never through a shell.
class SettingsLauncher
{
public:
    // Each returns 0 once the application was started, SystemStatus::NotFound
    // without a settings application, SystemStatus::UnknownModule for a module
    // (also an empty one) the installed application has no page for, and
    // SystemStatus::Failed when it could not be started.
    int show() const;
    int showModule(const QString &module) const;
    int showModulePage(const QString &module, const QString &page) const;

private:
    int open(const QString &module, const QString &page, bool wholeApplication) const;
};
