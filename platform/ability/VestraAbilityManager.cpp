#include "VestraAbilityManager.h"

#include "SimulatedControlCenter.h"

#include <QByteArray>

namespace {

enum class Backend {
    Simulated,
};

// Read at every creation, so a process may switch backends between objects.
Backend chosenBackend()
{
    const QByteArray name = qgetenv("VESTRA_ABILITY_BACKEND");
    // Only the simulated backend exists so far: every name selects it.
    Q_UNUSED(name)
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
        break;
    }
    return new SimulatedControlCenter;
}
