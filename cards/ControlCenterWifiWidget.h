// SPDX-License-Identifier: MIT
#pragma once

#include "SwitchCard.h"

// Card with the Wi-Fi on/off switch. Each toggle switches it at once.
class ControlCenterWifiWidget : public SwitchCard
{
    Q_OBJECT
public:
    explicit ControlCenterWifiWidget(QWidget *parent = nullptr);
};
