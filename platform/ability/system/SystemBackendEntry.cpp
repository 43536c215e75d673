// Entry point of the system backend's module, looked up by
// VestraAbilityManager when the system backend is first chosen.

#include "SystemControlCenter.h"

extern "C" Q_DECL_EXPORT ControlCenterAbility *vestraCreateSystemControlCenter()
{
    return new SystemControlCenter;
}
