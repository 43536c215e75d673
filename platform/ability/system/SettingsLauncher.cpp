#include "SettingsLauncher.h"

#include "SystemLog.h"
#include "SystemStatus.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace {

enum class Desktop {
    Gnome,
    Kde,
};

struct Panel
{
    const char *module;
    const char *page; // empty for the module itself
    QStringList candidates; // newest first
};

struct SettingsApplication
{
    QStringList programs;
    Desktop desktop;
    QString desktopName; // as in XDG_CURRENT_DESKTOP
    QList<Panel> panels;
};

const QList<SettingsApplication> &applications()
{
    static const QList<SettingsApplication> table = {
        {{QStringLiteral("gnome-control-center")},
         Desktop::Gnome,
         QStringLiteral("GNOME"),
         {
             {"sound", "", {QStringLiteral("sound")}},
             {"display", "", {QStringLiteral("display")}},
             {"network", "", {QStringLiteral("network")}},
             {"network", "wifi", {QStringLiteral("wifi")}},
             {"network", "hotspot", {QStringLiteral("wifi")}},
             {"bluetooth", "", {QStringLiteral("bluetooth")}},
             {"power", "", {QStringLiteral("power")}},
             {"keyboard", "", {QStringLiteral("keyboard")}},
             {"mouse", "", {QStringLiteral("mouse")}},
             {"personalization", "", {QStringLiteral("background")}},
             {"datetime", "", {QStringLiteral("datetime")}},
             {"systeminfo", "", {QStringLiteral("info-overview"), QStringLiteral("info")}},
             {"notification", "", {QStringLiteral("notifications")}},
             // GNOME Settings 41 to 45 split the privacy panel into location,
             // camera, microphone, screen, usage and diagnostics.
             {"privacy", "", {QStringLiteral("privacy"), QStringLiteral("location")}},
             {"accounts", "", {QStringLiteral("user-accounts")}},
             {"defapp", "", {QStringLiteral("default-apps")}},
         }},
        {{QStringLiteral("systemsettings"), QStringLiteral("systemsettings5")},
         Desktop::Kde,
         QStringLiteral("KDE"),
         {
             {"sound", "", {QStringLiteral("kcm_pulseaudio")}},
             {"display", "", {QStringLiteral("kcm_kscreen")}},
             {"display", "brightness", {QStringLiteral("kcm_powerdevilprofilesconfig")}},
             {"network", "", {QStringLiteral("kcm_networkmanagement")}},
             {"bluetooth", "", {QStringLiteral("kcm_bluetooth")}},
             {"power", "", {QStringLiteral("kcm_powerdevilprofilesconfig")}},
             {"keyboard", "", {QStringLiteral("kcm_keyboard")}},
             {"mouse", "", {QStringLiteral("kcm_mouse")}},
             {"mouse", "touchpad", {QStringLiteral("kcm_touchpad")}},
             {"personalization", "", {QStringLiteral("kcm_lookandfeel")}},
             {"datetime", "", {QStringLiteral("kcm_clock")}},
             {"systeminfo", "", {QStringLiteral("kcm_about-distro")}},
             {"notification", "", {QStringLiteral("kcm_notifications")}},
             {"accounts", "", {QStringLiteral("kcm_users")}},
             {"defapp", "", {QStringLiteral("kcm_componentchooser")}},
         }},
    };
    return table;
}

// The settings application of the running desktop when it is installed,
// otherwise the first one installed. Null when there is none.
const SettingsApplication *installedApplication(QString &program)
{
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const SettingsApplication *found = nullptr;
    QString foundProgram;
    for (const SettingsApplication &application : applications()) {
        QString path;
        for (const QString &name : application.programs) {
            path = QStandardPaths::findExecutable(name);
            if (!path.isEmpty())
                break;
        }
        if (path.isEmpty())
            continue;
        if (desktops.contains(application.desktopName, Qt::CaseInsensitive)) {
            program = path;
            return &application;
        }
        if (!found) {
            found = &application;
            foundProgram = path;
        }
    }
    program = foundProgram;
    return found;
}

QStringList pluginDirectories()
{
    QStringList roots = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    roots << QLibraryInfo::location(QLibraryInfo::PluginsPath);
    QStringList directories;
    for (const QString &root : qAsConst(roots)) {
        for (const char *sub : {"/plasma/kcms/systemsettings", "/plasma/kcms/systemsettings_qwidgets", "/plasma/kcms", ""})
            directories << root + QLatin1String(sub);
    }
    return directories;
}

bool installed(Desktop desktop, const QString &name)
{
    if (name.isEmpty())
        return false;
    if (desktop == Desktop::Gnome) {
        return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                       QStringLiteral("gnome-") + name + QStringLiteral("-panel.desktop"))
                    .isEmpty();
    }
    const QString desktopFile = name + QStringLiteral(".desktop");
    if (!QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopFile).isEmpty()
        || !QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("kservices5/") + desktopFile)
                .isEmpty())
        return true;
    const QString plugin = QLatin1Char('/') + name + QStringLiteral(".so");
    const QStringList directories = pluginDirectories();
    return std::any_of(directories.begin(), directories.end(),
                       [&plugin](const QString &directory) { return QFileInfo::exists(directory + plugin); });
}

// The first installed candidate of an entry, or empty.
QString installedCandidate(const SettingsApplication &application, const Panel *panel)
{
    if (!panel)
        return {};
    for (const QString &candidate : panel->candidates) {
        if (installed(application.desktop, candidate))
            return candidate;
    }
    return {};
}

const Panel *entryFor(const SettingsApplication &application, const QString &module, const QString &page)
{
    for (const Panel &panel : application.panels) {
        if (module == QLatin1String(panel.module) && page == QLatin1String(panel.page))
            return &panel;
    }
    return nullptr;
}

// What to open for a module and page: the page's own entry, else the
// module's; empty when neither is installed.
QString argumentFor(const SettingsApplication &application, const QString &module, const QString &page)
{
    if (module.isEmpty())
        return {};
    if (!page.isEmpty()) {
        const QString pagePanel = installedCandidate(application, entryFor(application, module, page));
        if (!pagePanel.isEmpty())
            return pagePanel;
    }
    return installedCandidate(application, entryFor(application, module, QString()));
}

} // namespace

int SettingsLauncher::open(const QString &module, const QString &page, bool wholeApplication) const
{
    QString program;
    const SettingsApplication *application = installedApplication(program);
    if (!application) {
        qCWarning(lcSystemAbility) << "No settings application installed";
        return SystemStatus::NotFound;
    }
    QStringList arguments;
    if (!wholeApplication) {
        const QString argument = argumentFor(*application, module, page);
        if (argument.isEmpty()) {
            qCWarning(lcSystemAbility) << program << "has no page installed for" << module << page;
            return SystemStatus::UnknownModule;
        }
        arguments << argument;
    }
    if (!QProcess::startDetached(program, arguments)) {
        qCWarning(lcSystemAbility) << "Cannot start" << program << arguments;
        return SystemStatus::Failed;
    }
    return SystemStatus::Ok;
}

int SettingsLauncher::show() const
{
    return open({}, {}, true);
}

int SettingsLauncher::showModule(const QString &module) const
{
    return open(module, {}, false);
}

int SettingsLauncher::showModulePage(const QString &module, const QString &page) const
{
    return open(module, page, false);
}
