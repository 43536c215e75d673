#include "SettingsLauncher.h"

#include "SystemLog.h"
#include "SystemStatus.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

struct Panel
{
    const char *module;
    const char *page; // empty for the module itself
    QStringList arguments;
};

struct SettingsApplication
{
    QStringList programs;
    QString desktop; // as in XDG_CURRENT_DESKTOP
    QList<Panel> panels;
};

const QList<SettingsApplication> &applications()
{
    static const QList<SettingsApplication> table = {
        {{QStringLiteral("gnome-control-center")},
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
             {"systeminfo", "", {QStringLiteral("info-overview")}},
             {"notification", "", {QStringLiteral("notifications")}},
             {"privacy", "", {QStringLiteral("privacy")}},
             {"accounts", "", {QStringLiteral("user-accounts")}},
             {"defapp", "", {QStringLiteral("default-apps")}},
         }},
        {{QStringLiteral("systemsettings"), QStringLiteral("systemsettings5")},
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
        if (desktops.contains(application.desktop, Qt::CaseInsensitive)) {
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

const Panel *panelFor(const SettingsApplication &application, const QString &module, const QString &page)
{
    const Panel *modulePanel = nullptr;
    for (const Panel &panel : application.panels) {
        if (module != QLatin1String(panel.module))
            continue;
        if (page == QLatin1String(panel.page))
            return &panel;
        if (!*panel.page)
            modulePanel = &panel;
    }
    return modulePanel;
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
        const Panel *panel = panelFor(*application, module, page);
        if (!panel) {
            qCWarning(lcSystemAbility) << program << "has no page for" << module << page;
            return SystemStatus::UnknownModule;
        }
        arguments = panel->arguments;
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
