// SPDX-License-Identifier: MIT
#include "SettingsLauncher.h"

#include "BusCalls.h"
#include "BusConnection.h"
#include "DetachedProcess.h"
#include "ServiceDeadline.h"
#include "SystemLog.h"
#include "SystemStatus.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

enum class Desktop {
    Gnome,
    Kde,
};

// One way to open a page: the arguments of the settings application, the
// first of which names the panel or module that must be installed.
struct Candidate
{
    QStringList arguments;
    // KDE: counts only as a plug-in in Qt 6's folders, that is on Plasma 6,
    // for a module that is there on Plasma 5 too but without the page.
    bool plasma6 = false;
};

// GNOME Settings' panel `name`, or the page `page` inside it.
Candidate panel(const char *name, const char *page = nullptr)
{
    QStringList arguments{QLatin1String(name)};
    if (page)
        arguments << QLatin1String(page);
    return {arguments, false};
}

Candidate kcm(const char *id)
{
    return {{QLatin1String(id)}, false};
}

Candidate plasma6Kcm(const char *id)
{
    return {{QLatin1String(id)}, true};
}

struct Panel
{
    const char *module;
    const char *page; // empty for the module itself
    QList<Candidate> candidates; // newest first
};

struct SettingsApplication
{
    QStringList programs;
    Desktop desktop;
    QString desktopName; // as in XDG_CURRENT_DESKTOP
    QList<Panel> panels;
    // Its name and object on the session bus, where it offers
    // org.freedesktop.Application; empty where it is only started.
    QString busName;
    QString busPath;
};

const QList<SettingsApplication> &applications()
{
    static const QList<SettingsApplication> table = {
        {{QStringLiteral("gnome-control-center")},
         Desktop::Gnome,
         QStringLiteral("GNOME"),
         {
             {"sound", "", {panel("sound")}},
             {"display", "", {panel("display")}},
             {"network", "", {panel("network")}},
             {"network", "wifi", {panel("wifi")}},
             {"network", "hotspot", {panel("wifi")}},
             {"bluetooth", "", {panel("bluetooth")}},
             {"power", "", {panel("power")}},
             {"keyboard", "", {panel("keyboard")}},
             {"mouse", "", {panel("mouse")}},
             {"personalization", "", {panel("background")}},
             // Since GNOME Settings 46 date and time, users and about are
             // pages of the system panel; the datetime panel still opens
             // there, but only as a deprecated name.
             {"datetime", "", {panel("system", "datetime"), panel("datetime")}},
             {"systeminfo", "", {panel("system", "about"), panel("about"), panel("info-overview"), panel("info")}},
             {"notification", "", {panel("notifications")}},
             // GNOME Settings 41 to 45 split the privacy panel into location,
             // camera, microphone, screen, usage and diagnostics.
             {"privacy", "", {panel("privacy"), panel("location")}},
             {"accounts", "", {panel("system", "users"), panel("users"), panel("user-accounts")}},
             // Up to GNOME Settings 45 the default applications have a panel
             // of their own; the applications panel is older than that but
             // holds them only since 46, so it comes second.
             {"defapp", "", {panel("default-apps"), panel("applications")}},
         },
         QStringLiteral("org.gnome.Settings"),
         QStringLiteral("/org/gnome/Settings")},
        {{QStringLiteral("systemsettings"), QStringLiteral("systemsettings5")},
         Desktop::Kde,
         QStringLiteral("KDE"),
         {
             {"sound", "", {kcm("kcm_pulseaudio")}},
             {"display", "", {kcm("kcm_kscreen")}},
             // Plasma 6's display page has the brightness slider, Plasma 5's
             // has none (there it is the power management's).
             {"display", "brightness", {plasma6Kcm("kcm_kscreen"), kcm("kcm_powerdevilprofilesconfig")}},
             {"network", "", {kcm("kcm_networkmanagement")}},
             {"bluetooth", "", {kcm("kcm_bluetooth")}},
             {"power", "", {kcm("kcm_powerdevilprofilesconfig")}},
             {"keyboard", "", {kcm("kcm_keyboard")}},
             {"mouse", "", {kcm("kcm_mouse")}},
             {"mouse", "touchpad", {kcm("kcm_touchpad")}},
             {"personalization", "", {kcm("kcm_lookandfeel")}},
             {"personalization", "wallpaper", {kcm("kcm_wallpaper")}}, // Plasma 6
             {"datetime", "", {kcm("kcm_clock")}},
             {"systeminfo", "", {kcm("kcm_about-distro")}},
             {"notification", "", {kcm("kcm_notifications")}},
             {"accounts", "", {kcm("kcm_users")}},
             {"defapp", "", {kcm("kcm_componentchooser")}},
         },
         QString(),
         QString()},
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

// Where the system keeps Qt's plug-ins, whichever Qt this library was built
// with: System Settings of Plasma 5 loads its modules from Qt 5's folder,
// Plasma 6's from Qt 6's. Both are looked for in the library folders
// (VESTRA_ABILITY_LIBRARY_DIRS, else /usr/lib64 and /usr/lib) and in their
// multiarch folders (x86_64-linux-gnu, ...): qt5/plugins, qt6/plugins, and
// Arch's qt/plugins for Qt 5.
struct PluginFolders
{
    QStringList any; // QT_PLUGIN_PATH's folders and the system's of either Qt
    QStringList qt6; // the system's folders of Qt 6 alone
};

QStringList kcmFolders(const QString &root)
{
    QStringList folders;
    for (const char *sub : {"/plasma/kcms/systemsettings", "/plasma/kcms/systemsettings_qwidgets", "/plasma/kcms",
                            "/plasma/kcms/kinfocenter", ""})
        folders << root + QLatin1String(sub);
    return folders;
}

PluginFolders pluginFolders()
{
    QStringList libraries = qEnvironmentVariable("VESTRA_ABILITY_LIBRARY_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (libraries.isEmpty())
        libraries = QStringList{QStringLiteral("/usr/lib64"), QStringLiteral("/usr/lib")};
    QStringList withMultiarch;
    for (const QString &library : qAsConst(libraries)) {
        withMultiarch << library;
        const QStringList triplets =
            QDir(library).entryList({QStringLiteral("*-linux-*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &triplet : triplets)
            withMultiarch << library + QLatin1Char('/') + triplet;
    }

    PluginFolders folders;
    for (const QString &root : qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders.any << kcmFolders(root);
    for (const QString &library : qAsConst(withMultiarch)) {
        for (const char *qt : {"/qt5/plugins", "/qt/plugins"}) {
            const QString root = library + QLatin1String(qt);
            if (QFileInfo(root).isDir())
                folders.any << kcmFolders(root);
        }
        const QString qt6 = library + QStringLiteral("/qt6/plugins");
        if (QFileInfo(qt6).isDir()) {
            folders.any << kcmFolders(qt6);
            folders.qt6 << kcmFolders(qt6);
        }
    }
    return folders;
}

bool pluginIn(const QStringList &folders, const QString &id)
{
    const QString plugin = QLatin1Char('/') + id + QStringLiteral(".so");
    return std::any_of(folders.begin(), folders.end(),
                       [&plugin](const QString &folder) { return QFileInfo::exists(folder + plugin); });
}

// What is installed of one settings application; the plug-in folders are
// looked for once, when a KDE module is first asked about.
struct Installation
{
    Desktop desktop;
    bool pluginsLookedFor = false;
    PluginFolders plugins;
};

bool installed(Installation &installation, const Candidate &candidate)
{
    if (candidate.arguments.isEmpty() || candidate.arguments.first().isEmpty())
        return false;
    const QString &name = candidate.arguments.first();
    if (installation.desktop == Desktop::Gnome) {
        return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                       QStringLiteral("gnome-") + name + QStringLiteral("-panel.desktop"))
                    .isEmpty();
    }
    if (!installation.pluginsLookedFor) {
        installation.pluginsLookedFor = true;
        installation.plugins = pluginFolders();
    }
    if (candidate.plasma6)
        return pluginIn(installation.plugins.qt6, name);
    const QString desktopFile = name + QStringLiteral(".desktop");
    return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopFile).isEmpty()
        || !QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("kservices5/") + desktopFile)
                .isEmpty()
        || pluginIn(installation.plugins.any, name);
}

// The arguments of the first installed candidate of an entry, or empty.
QStringList installedCandidate(Installation &installation, const Panel *entry)
{
    if (!entry)
        return {};
    for (const Candidate &candidate : entry->candidates) {
        if (installed(installation, candidate))
            return candidate.arguments;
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
QStringList argumentsFor(const SettingsApplication &application, const QString &module, const QString &page)
{
    if (module.isEmpty())
        return {};
    Installation installation{application.desktop, false, {}};
    if (!page.isEmpty()) {
        const QStringList pagePanel = installedCandidate(installation, entryFor(application, module, page));
        if (!pagePanel.isEmpty())
            return pagePanel;
    }
    return installedCandidate(installation, entryFor(application, module, QString()));
}

// The request to the application on the session bus: Activate for the whole
// application, else the action "launch-panel" with the panel and what
// follows it on the command line (a page inside the panel).
QDBusMessage busRequest(const SettingsApplication &application, const QStringList &arguments)
{
    const QString interface = QStringLiteral("org.freedesktop.Application");
    const QVariantMap platformData;
    if (arguments.isEmpty()) {
        QDBusMessage message = QDBusMessage::createMethodCall(application.busName, application.busPath, interface,
                                                              QStringLiteral("Activate"));
        message << platformData;
        return message;
    }
    QDBusArgument panel;
    panel.beginStructure();
    panel << arguments.first();
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    panel.beginArray(QMetaType::fromType<QDBusVariant>());
#else
    panel.beginArray(qMetaTypeId<QDBusVariant>());
#endif
    for (int i = 1; i < arguments.size(); ++i)
        panel << QDBusVariant(arguments.at(i));
    panel.endArray();
    panel.endStructure();
    QDBusMessage message = QDBusMessage::createMethodCall(application.busName, application.busPath, interface,
                                                          QStringLiteral("ActivateAction"));
    // The action's parameter is one variant holding (sav): a QVariant in
    // the list is that variant already (a QDBusVariant in it would wrap it
    // once more, which GNOME Settings refuses as a parameter of type v).
    message << QStringLiteral("launch-panel") << QVariantList{QVariant::fromValue(panel)} << platformData;
    return message;
}

// What asking on the session bus came to.
enum class BusOutcome {
    Opened,
    Failed,
    Unavailable,
    // Not offered there: start the program instead.
    NotOffered,
};

BusOutcome openOnBus(const SettingsApplication &application, const QStringList &arguments, ServiceDeadline &deadline)
{
    const QDBusConnection bus = BusConnection::session(deadline);
    if (!bus.isConnected())
        return BusOutcome::NotOffered;
    // A bus that answers at all, so that no answer to the request below
    // means an application that is still starting.
    bool running = false;
    if (BusCalls::hasOwner(bus, application.busName, deadline, running) != ReplyCode::Ok) {
        qCWarning(lcSystemAbility) << "The session bus gave no answer in time";
        return BusOutcome::Unavailable;
    }
    const QDBusMessage reply =
        BusCalls::call(bus, busRequest(application, arguments), deadline, SettingsLauncher::StartWatchMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return BusOutcome::Opened;
    switch (QDBusError(reply).type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        qCInfo(lcSystemAbility) << application.busName << (running ? "has" : "was started and has")
                                << "not answered yet; nothing failed so far";
        return BusOutcome::Opened;
    case QDBusError::Disconnected:
        return BusOutcome::NotOffered;
    default:
        // Refusals (the bus could not start it, it died while starting) are
        // logged by BusCalls.
        return BusCalls::serviceMissing(reply) ? BusOutcome::NotOffered : BusOutcome::Failed;
    }
}

int startProgram(const QString &program, const QStringList &arguments)
{
    const DetachedProcess::Result started = DetachedProcess::start(program, arguments, SettingsLauncher::StartWatchMs);
    switch (started.outcome) {
    case DetachedProcess::Outcome::Running:
    case DetachedProcess::Outcome::Finished:
        return ReplyCode::Ok;
    case DetachedProcess::Outcome::Failed:
    case DetachedProcess::Outcome::NotStarted:
        break;
    }
    qCWarning(lcSystemAbility).noquote() << QStringList(QStringList{program} + arguments).join(QLatin1Char(' '))
            + QLatin1Char(' ') + DetachedProcess::describe(started);
    return ReplyCode::Failed;
}

} // namespace

SettingsLauncher::SettingsLauncher(ServiceDeadline &deadline)
    : m_deadline(deadline)
{
}

int SettingsLauncher::open(const QString &module, const QString &page, bool wholeApplication) const
{
    QString program;
    const SettingsApplication *application = installedApplication(program);
    if (!application) {
        qCWarning(lcSystemAbility) << "No settings application installed";
        return ReplyCode::NotFound;
    }
    QStringList arguments;
    if (!wholeApplication) {
        arguments = argumentsFor(*application, module, page);
        if (arguments.isEmpty()) {
            qCWarning(lcSystemAbility) << program << "has no page installed for" << module << page;
            return ReplyCode::NotSupported;
        }
    }
    if (!application->busName.isEmpty()) {
        switch (openOnBus(*application, arguments, m_deadline)) {
        case BusOutcome::Opened:
            return ReplyCode::Ok;
        case BusOutcome::Failed:
            return ReplyCode::Failed;
        case BusOutcome::Unavailable:
            return ReplyCode::Unavailable;
        case BusOutcome::NotOffered:
            break;
        }
    }
    return startProgram(program, arguments);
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
