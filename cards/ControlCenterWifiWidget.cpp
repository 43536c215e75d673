// SPDX-License-Identifier: MIT
#include "ControlCenterWifiWidget.h"

// The read-failure text is logged only if the first answered read fails; each toggle logs the
// toggle text, the state asked for and the returned status.
ControlCenterWifiWidget::ControlCenterWifiWidget(QWidget *parent)
    : SwitchCard(Setting{QStringLiteral("Wi-Fi"), &ControlCenterAbility::getWIFIEnabled, &ControlCenterAbility::switchWIFI,
                         QStringLiteral("connect to com.vestra.daemon.Network to get wifi switch state failed!!!"),
                         QStringLiteral("set switchWIFI ="), SettingsWatcher::Wifi},
                 parent)
{
}
