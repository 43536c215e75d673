// SPDX-License-Identifier: MIT
// Creates ability objects on the system backend, whose module
// (VESTRA_ABILITY_SYSTEM_MODULE) cannot serve: `system-module-user` exits
// with 0 when every object answers -2 and leaves its out values alone, with 1
// otherwise. What the library logs goes to stderr.

#include "ControlCenterAbility.h"
#include "VestraAbilityManager.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    qputenv("VESTRA_ABILITY_BACKEND", "system");
    for (int round = 0; round < 3; ++round) {
        std::unique_ptr<ControlCenterAbility> ability(VestraAbilityManager::instance()->createControlCenter());
        double volume = 0.7;
        bool enabled = true;
        const int statuses[] = {ability->setSpkVolume(0.3), ability->getSpkVolume(volume),
                                ability->getWIFIEnabled(enabled), ability->showModule(QStringLiteral("sound"))};
        for (const int status : statuses) {
            if (status != -2) {
                std::fprintf(stdout, "status %d\n", status);
                return 1;
            }
        }
        if (volume != 0.7 || !enabled)
            return 1;
    }
    return 0;
}
