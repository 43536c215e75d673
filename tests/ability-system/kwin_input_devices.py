# SPDX-License-Identifier: MIT
'''KWin's input devices on the session bus, as KWin on Wayland offers them

Parameters: "devices", a dictionary from a device's sysName ("event5") to its
properties (pointer, touchpad, supportsNaturalScroll, naturalScroll; all
booleans). Each device is an object /org/kde/KWin/InputDevice/<sysName> with
the interface org.kde.KWin.InputDevice; the manager lists their sysNames.
'''

import dbus

BUS_NAME = 'org.kde.KWin'
MAIN_OBJ = '/org/kde/KWin/InputDevice'
MAIN_IFACE = 'org.kde.KWin.InputDeviceManager'
DEVICE_IFACE = 'org.kde.KWin.InputDevice'
SYSTEM_BUS = False


def load(mock, parameters):
    devices = parameters.get('devices', {})
    mock.AddProperties(MAIN_IFACE, {'devicesSysNames': dbus.Array(list(devices), signature='s')})
    for name, properties in devices.items():
        mock.AddObject(MAIN_OBJ + '/' + name, DEVICE_IFACE,
                       {key: dbus.Boolean(value) for key, value in properties.items()}, [])
