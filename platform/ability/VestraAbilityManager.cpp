#include "VestraAbilityManager.h"

#include "SimulatedControlCenter.h"
#include "SystemControlCenter.h"

#include <QByteArray>

#include <atomic>

namespace {

enum class Backend {
    Simulated,
    System,
};

// Read at every creation, so a process may switch backends between objects.
// Unset or "system": the running desktop's services. A name not known is
// most likely a misspelt "simulated", so it gets the backend that changes
// nothing on the machine (with a warning, once).
Backend chosenBackend()
{
    const QByteArray name = qgetenv("VESTRA_ABILITY_BACKEND");
    if (name.isEmpty() || name == "system")
        return Backend::System;
    if (name != "simulated") {
        static std::atomic<bool> warned{false};
        if (!warned.exchange(true))
            qWarning("VESTRA_ABILITY_BACKEND=%s is unknown: using the simulated backend", name.constData());
    }
    return Backend::Simulated;
}

} // namespace

VestraAbilityManager *VestraAbilityManager::instance()
{
    static VestraAbilityManager manager;
    return &manager;
}

ControlCenterAbility *VestraAbilityManager::createControlCenter()
{
    switch (chosenBackend()) {
    case Backend::Simulated:
        return new SimulatedControlCenter;
    case Backend::System:
        break;
    }
    return new SystemControlCenter;
}
