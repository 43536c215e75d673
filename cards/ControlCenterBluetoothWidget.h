// SPDX-License-Identifier: MIT
#pragma once

#include "SwitchCard.h"

// Card with the Bluetooth on/off switch. Each toggle switches it at once.
class ControlCenterBluetoothWidget : public SwitchCard
{
    Q_OBJECT
public:
    explicit ControlCenterBluetoothWidget(QWidget *parent = nullptr);
};
