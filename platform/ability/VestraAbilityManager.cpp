// SPDX-License-Identifier: MIT
#include "VestraAbilityManager.h"

#include "AbilityBackend.h"
#include "AbilityLog.h"
#include "ModuleFileCheck.h"
#include "SimulatedControlCenter.h"
#include "UnavailableControlCenter.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <atomic>

#include <dlfcn.h>

namespace {

const char moduleVariable[] = "VESTRA_ABILITY_SYSTEM_MODULE";
const char moduleEntryPoint[] = "vestraCreateSystemControlCenter";
const char watchEntryPoint[] = "vestraCreateSystemSettingsWatch";

// The system backend's module: "vestra-system-ability/libvestra-system-backend.so"
// in the folder this library was loaded from (the folder is named like the
// library: VESTRA_SYSTEM_MODULE_DIR, set by the build), unless
// VESTRA_ABILITY_SYSTEM_MODULE names another file.
QString systemModulePath()
{
    const QString given = qEnvironmentVariable(moduleVariable);
    if (!given.isEmpty())
        return given;
    Dl_info info;
    if (dladdr(reinterpret_cast<void *>(&VestraAbilityManager::instance), &info) == 0 || !info.dli_fname)
        return QString();
    return QDir(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath())
            .filePath(QStringLiteral(VESTRA_SYSTEM_MODULE_DIR "/libvestra-system-backend.so"));
}

struct SystemModule
{
    QString path;
    AbilityBackend::SystemFactory factory = nullptr;
    AbilityBackend::WatchFactory watchFactory = nullptr;
};

// Loads the module once per process. The module stays loaded to the end of
// the process: the sound server's connection runs a thread in it.
SystemModule loadSystemModule()
{
    SystemModule entries;
    const QString path = systemModulePath();
    entries.path = path;
    // A file cut short, a FIFO or a folder is refused before the loader
    // maps it (and dies of SIGBUS or waits for ever).
    QString unusable;
    if (!ModuleFileCheck::isLoadable(path, unusable)) {
        qCCritical(lcAbility).noquote() << "Cannot load the system backend module " + path + " (" + unusable
                        + "), every system operation fails";
        return entries;
    }
    QLibrary module(path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (!module.load()) {
        qCCritical(lcAbility).noquote() << "Cannot load the system backend module " + path + " (" + module.errorString()
                        + "), every system operation fails";
        return entries;
    }
    entries.factory = reinterpret_cast<AbilityBackend::SystemFactory>(module.resolve(moduleEntryPoint));
    if (!entries.factory) {
        qCCritical(lcAbility).noquote() << "The system backend module " + path + " has no entry point "
                        + QLatin1String(moduleEntryPoint) + ", every system operation fails";
        return entries;
    }
    // A module without it still serves every operation; only watching fails.
    entries.watchFactory = reinterpret_cast<AbilityBackend::WatchFactory>(module.resolve(watchEntryPoint));
    return entries;
}

const SystemModule &systemModule()
{
    // Initialised once, also when several threads get here together.
    static const SystemModule module = loadSystemModule();
    return module;
}

} // namespace

namespace AbilityBackend {

// Read at every creation, so a process may switch backends between objects.
// Unset or "system": the running desktop's services. A name not known is
// most likely a misspelt "simulated", so it gets the backend that changes
// nothing on the machine (with a warning, once).
Kind chosen()
{
    const QByteArray name = qgetenv("VESTRA_ABILITY_BACKEND");
    if (name.isEmpty() || name == "system")
        return Kind::System;
    if (name != "simulated") {
        static std::atomic<bool> warned{false};
        if (!warned.exchange(true))
            qCWarning(lcAbility, "VESTRA_ABILITY_BACKEND=%s is unknown: using the simulated backend", name.constData());
    }
    return Kind::Simulated;
}

QString simulatedStateFile()
{
    return QString::fromLocal8Bit(qgetenv("VESTRA_ABILITY_STATE"));
}

SystemFactory systemFactory()
{
    return systemModule().factory;
}

WatchFactory systemWatchFactory()
{
    return systemModule().watchFactory;
}

} // namespace AbilityBackend

VestraAbilityManager *VestraAbilityManager::instance()
{
    static VestraAbilityManager manager;
    return &manager;
}

ControlCenterAbility *VestraAbilityManager::createControlCenter()
{
    switch (AbilityBackend::chosen()) {
    case AbilityBackend::Kind::Simulated:
        return new SimulatedControlCenter;
    case AbilityBackend::Kind::System:
        break;
    }
    if (const AbilityBackend::SystemFactory factory = AbilityBackend::systemFactory()) {
        if (ControlCenterAbility *ability = factory())
            return ability;
        // Said once for the process, not once per object.
        static std::atomic<bool> told{false};
        if (!told.exchange(true))
            qCCritical(lcAbility).noquote() << "The system backend module " + systemModule().path + " made no object ("
                            + QLatin1String(moduleEntryPoint) + " returned null), its system operations fail";
    }
    return new UnavailableControlCenter;
}
