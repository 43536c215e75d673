// SPDX-License-Identifier: MIT
// Opens pages through the simulated backend, one new ability object per
// call: `simulated-state-writer NAME COUNT` records showModulePage(NAME, "i")
// for i from 0 to COUNT - 1 in the state file of VESTRA_ABILITY_STATE.

#include "ControlCenterAbility.h"
#include "VestraAbilityManager.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    const QString name = arguments.at(1);
    const int count = arguments.at(2).toInt();
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<ControlCenterAbility> ability(VestraAbilityManager::instance()->createControlCenter());
        if (ability->showModulePage(name, QString::number(i)) != 0)
            return 1;
    }
    return 0;
}
