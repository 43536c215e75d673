#pragma once

#include <QString>
#include <QStringList>

// Opens the desktop's settings application at a module or page.
//
// Module and page are this library's names ("sound", "network|wifi", ...);
// a table turns them into the arguments of GNOME Settings or KDE System
// Settings. The application is started detached, with an argument list taken
// from the table, never through a shell.
class SettingsLauncher
{
public:
    // Each returns 0 once the application was started, SystemStatus::NotFound
    // without a settings application, SystemStatus::UnknownModule for a module
    // the application has no page for and SystemStatus::Failed when it could not
    // be started. A page without an entry of its own opens its module.
    int show() const;
    int showModule(const QString &module) const;
    int showModulePage(const QString &module, const QString &page) const;

private:
    int open(const QString &module, const QString &page, bool wholeApplication) const;
};
