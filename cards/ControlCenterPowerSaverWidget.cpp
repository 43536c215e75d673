// SPDX-License-Identifier: MIT
#include "ControlCenterPowerSaverWidget.h"

// SwitchCard receives the row title, the ability's read and write members, the text logged if the
// first answered read fails, the toggle log prefix and the watched setting.
ControlCenterPowerSaverWidget::ControlCenterPowerSaverWidget(QWidget *parent)
    : SwitchCard(Setting{QStringLiteral("节能模式"), &ControlCenterAbility::getPowerSaverEnable, &ControlCenterAbility::switchPowerSaver,
                         QStringLiteral("getPowerSaverEnable state failed!!!"),
                         QStringLiteral("set switchPowerSaver ="), SettingsWatcher::PowerSaver},
                 parent)
{
}
