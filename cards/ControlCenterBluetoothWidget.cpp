// SPDX-License-Identifier: MIT
#include "ControlCenterBluetoothWidget.h"

// Builds the Bluetooth switch card from one Setting: its title, the ControlCenterAbility read and
// switch methods, two log texts and the SettingsWatcher Bluetooth key.
ControlCenterBluetoothWidget::ControlCenterBluetoothWidget(QWidget *parent)
    : SwitchCard(Setting{QStringLiteral("蓝牙"), &ControlCenterAbility::getBluetoothEnabled, &ControlCenterAbility::switchBluetooth,
                         QStringLiteral("getBluetoothEnabled state failed!!!"),
                         QStringLiteral("set switchBluetooth ="), SettingsWatcher::Bluetooth},
                 parent)
{
}
