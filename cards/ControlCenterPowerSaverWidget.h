// SPDX-License-Identifier: MIT
#pragma once

#include "SwitchCard.h"

// Card with the power-saver on/off switch. Each toggle switches it at once.
class ControlCenterPowerSaverWidget : public SwitchCard
{
    Q_OBJECT
public:
    explicit ControlCenterPowerSaverWidget(QWidget *parent = nullptr);
};
