// SPDX-License-Identifier: MIT
#include "Host.h"

#include "CCSetIntent.h"
#include "IService.h"
#include "SimulatedControlCenter.h"

Host::Host()
{
    // Zeroed before init() and createService(), so every service() call on this host skips the
    // settle pause.
    CCSetIntent::settleDelayMicroseconds = 0;
    plugin.init();
    service = plugin.createService(QStringLiteral("controlCenter"));
}

Host::~Host()
{
    // Releases the service created in the constructor.
    plugin.releaseService(service);
}

void resetSimulatedState()
{
    // Resets to the default state for the whole process.
    SimulatedControlCenter::setProcessState(SimulatedControlCenter::defaultState());
}
