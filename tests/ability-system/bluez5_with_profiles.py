# SPDX-License-Identifier: MIT
'''bluez5 mock template that also lists the profile manager on /org/bluez

BlueZ lists org.bluez.ProfileManager1 on /org/bluez among its managed
objects, beside the adapters; the stock template only adds the methods, so
the object manager would list less than a real daemon does.
'''

import dbus

from dbusmock import mockobject
from dbusmock.templates import bluez5
from dbusmock.templates.bluez5 import *  # noqa: F401,F403 -- the template's names and methods


def load(mock, parameters):
    bluez5.load(mock, parameters)
    mockobject.objects['/org/bluez'].props[bluez5.PROFILE_MANAGER_IFACE] = dbus.Dictionary({}, signature='sv')
