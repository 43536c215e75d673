# SPDX-License-Identifier: MIT
"""The system backend in a real GNOME session.

GNOME Shell runs headless on a virtual monitor in a private session
(desktopsession.py), with a private system bus on which the real
power-profiles-daemon (its placeholder driver, with a polkit stand-in that
allows or refuses) and NetworkManager (in network and mount namespaces of
its own) run. The reference host runs in that session exactly as a user
runs it, `plugin-host --backend system --say SENTENCE`, and each reply is
checked against what the desktop itself then shows: natural scrolling as
GNOME Shell reads it (org.gnome.Shell.Eval), the page GNOME Settings shows
(its accessible tree), the profile the daemon reports.
"""

import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktopsession  # noqa: E402
from desktopsession import wait_for  # noqa: E402
from gi.repository import GLib  # noqa: E402

pyatspi = None

GENERIC_FAILURE = "已尝试执行，但操作失败，请稍后重试。"
PPD_NAME = "net.hadess.PowerProfiles"
PPD_PATH = "/net/hadess/PowerProfiles"
SWITCH_PROFILE = "net.hadess.PowerProfiles.switch-profile"
NATURAL_SCROLL_SCHEMAS = ("org.gnome.desktop.peripherals.touchpad", "org.gnome.desktop.peripherals.mouse")
# GNOME Settings on a machine under load (llvmpipe draws the wallpapers'
# thumbnails) may take long to show a panel; the wait ends as soon as it
# does.
PANEL_SECONDS = 90.0


class GnomeSession(desktopsession.SessionTestCase):

    @classmethod
    def setUpClass(cls):
        if not shutil.which("gnome-shell"):
            desktopsession.skip_line("GNOME Shell is not installed (scripts/install-deps.sh installs it)")
        cls.session = desktopsession.DesktopSession("tst_gnome_session")
        try:
            cls.session.start_gnome_shell()
        except desktopsession.CompositorUnavailable as reason:
            cls.session.stop()
            desktopsession.skip_line("GNOME Shell cannot run on this machine: %s" % reason)
        # pyatspi connects to the buses named in the environment when it is
        # first imported.
        os.environ.update({name: cls.session.env[name]
                           for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")})
        global pyatspi
        import pyatspi

    # Natural scrolling

    def shell_natural_scroll(self):
        """natural-scroll of the touchpad and the mouse, as GNOME Shell
        reads them."""
        return [self.session.shell_eval("new Gio.Settings({schema_id: '%s'}).get_boolean('natural-scroll')" % schema)
                for schema in NATURAL_SCROLL_SCHEMAS]

    def test_natural_scrolling(self):
        # GNOME's defaults: on for touchpads, off for mice.
        self.assertEqual(self.shell_natural_scroll(), [True, False])
        reply, _ = self.say("打开自然滚动")
        self.assertReply(reply, 0, "好的，已为您打开自然滚动")
        self.assertEqual(self.shell_natural_scroll(), [True, True])

        reply, _ = self.say("打开自然滚动")
        self.assertReply(reply, -10605, "自然滚动已经是打开状态了。")
        self.assertEqual(self.shell_natural_scroll(), [True, True])

        reply, _ = self.say("关闭自然滚动")
        self.assertReply(reply, 0, "好的，已为您关闭自然滚动")
        self.assertEqual(self.shell_natural_scroll(), [False, False])

        reply, _ = self.say("关闭自然滚动")
        self.assertReply(reply, -10606, "自然滚动已经是关闭状态了。")
        self.assertEqual(self.shell_natural_scroll(), [False, False])

    # Caps lock

    def test_caps_lock(self):
        reply, log = self.say("打开大写锁定")
        self.assertReply(reply, -10602, "没有找到您的大写锁定调节项。")
        self.assertIn("Caps lock cannot be switched on a Wayland session", log)

    # Pages of GNOME Settings

    def settings_processes(self):
        return [pid for pid in self.session.own_processes() if desktopsession.process_name(pid) == "gnome-control-c"]

    def shown_panel(self):
        """The class of the panel GNOME Settings shows (CcSoundPanel, ...):
        the first node down its window's first children that is one."""
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "gnome-control-center":
                continue
            node = app
            for _ in range(12):
                if node is None or node.childCount == 0:
                    return None
                node = node.getChildAtIndex(0)
                if node is not None and node.name.startswith("Cc") and node.name.endswith("Panel"):
                    return node.name
        return None

    def wait_for_panel(self, panel):
        seen = []

        def shown():
            try:
                name = self.shown_panel()
            except GLib.Error:
                # Busy drawing: its accessible tree does not answer now.
                return False
            if not seen or seen[-1] != name:
                seen.append(name)
            return name == panel
        try:
            wait_for(panel + " in GNOME Settings", shown, deadline=PANEL_SECONDS)
        except AssertionError:
            raise AssertionError("GNOME Settings did not show %s; it showed %s" % (panel, seen))

    def test_pages(self):
        self.assertEqual(self.settings_processes(), [])
        pages = [("打开声音设置", "好的，已为您打开声音设置页面。", "CcSoundPanel"),
                 # Handed to the running GNOME Settings from here on.
                 ("打开蓝牙设置", "好的，已为您打开蓝牙设置页面。", "CcBluetoothPanel"),
                 ("打开无线网络设置", "好的，已为您打开无线网络设置页面。", "CcWifiPanel"),
                 ("打开壁纸设置", "好的，已为您打开壁纸设置页面。", "CcBackgroundPanel")]
        first = None
        for sentence, text, panel in pages:
            with self.subTest(sentence=sentence):
                started = time.monotonic()
                reply, _ = self.say(sentence)
                self.assertReply(reply, 0, text)
                self.wait_for_panel(panel)
                processes = self.settings_processes()
                self.assertEqual(len(processes), 1, processes)
                if first is None:
                    first = processes[0]
                self.assertEqual(processes[0], first, "a second GNOME Settings was started")
                sys.stderr.write("%s: shown after %.1f s\n" % (panel, time.monotonic() - started))

    # The real power-profiles-daemon

    def start_power_profiles(self, allowed):
        session = self.session
        if not os.path.exists("/usr/libexec/power-profiles-daemon"):
            self.skipTest("power-profiles-daemon is not installed")
        session.spawn(["/usr/bin/python3", "-m", "dbusmock", "--system", "--template", "polkitd"],
                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the polkit stand-in", lambda: session.system_bus.has_owner("org.freedesktop.PolicyKit1"))
        self.allow(allowed)
        daemon = ["/usr/libexec/power-profiles-daemon", "--verbose"]
        # It keeps the profile in a file of the machine when the folder is
        # there: on a memory file system of its own instead.
        state = "/var/lib/power-profiles-daemon"
        if os.path.isdir(state):
            daemon = ["unshare", "--mount", "--propagation", "private", "sh", "-c",
                      'mount -t tmpfs tmpfs "$1" && shift && exec "$@"', "sh", state] + daemon
        with open(session.log_file("power-profiles-daemon.log"), "w") as log:
            session.spawn(daemon, stdout=log, stderr=subprocess.STDOUT)
        wait_for("power-profiles-daemon", lambda: session.system_bus.has_owner(PPD_NAME))

    def allow(self, actions):
        self.session.system_bus.call("org.freedesktop.PolicyKit1", "/org/freedesktop/PolicyKit1/Authority",
                                     "org.freedesktop.DBus.Mock", "SetAllowed", GLib.Variant("(as)", (actions,)))

    def profile(self):
        return self.session.system_bus.get(PPD_NAME, PPD_PATH, PPD_NAME, "ActiveProfile")

    def test_power_saver(self):
        self.start_power_profiles([])
        self.assertEqual(self.profile(), "balanced")

        # Refused by polkit: said once, with the daemon's own words.
        reply, log = self.say("打开节能模式")
        self.assertReply(reply, -1, GENERIC_FAILURE)
        refusals = re.findall(r"PowerProfiles refused .*: org\.freedesktop\.DBus\.Error\.AccessDenied: Not Authorized.*",
                              log)
        self.assertEqual(len(refusals), 1, log)
        self.assertEqual(self.profile(), "balanced")

        self.allow([SWITCH_PROFILE])
        reply, _ = self.say("打开节能模式")
        self.assertReply(reply, 0, "好的，已为您打开节能模式")
        self.assertEqual(reply["messageType"], 11)
        self.assertEqual(reply["card"]["card"], "ControlCenterPowerSaverWidget")
        self.assertEqual(self.profile(), "power-saver")

        reply, _ = self.say("打开节能模式")
        self.assertReply(reply, -10605, "节能模式已经是打开状态了。")
        self.assertEqual(self.profile(), "power-saver")

        reply, _ = self.say("关闭节能模式")
        self.assertReply(reply, 0, "好的，已为您关闭节能模式")
        self.assertEqual(self.profile(), "balanced")

    # NetworkManager

    def test_wifi_without_adapter(self):
        session = self.session
        # Not running: the bus has no NetworkManager to start.
        reply, log = self.say("打开无线网络")
        self.assertReply(reply, -2, GENERIC_FAILURE)
        self.assertIn("NetworkManager is not running", log)

        if not session.start_network_manager():
            self.skipTest("NetworkManager cannot run in namespaces of its own here")
        # Running, on a machine with no Wi-Fi adapter: nothing to switch,
        # and its radio switch is left as it was.
        def wireless_enabled():
            return session.system_bus.get("org.freedesktop.NetworkManager", "/org/freedesktop/NetworkManager",
                                          "org.freedesktop.NetworkManager", "WirelessEnabled")
        self.assertTrue(wireless_enabled())
        for sentence in ("打开无线网络", "关闭无线网络"):
            with self.subTest(sentence=sentence):
                reply, _ = self.say(sentence)
                self.assertReply(reply, -10602, "没有找到您的无线网络调节项。")
                self.assertIsNone(reply["card"])
                self.assertTrue(wireless_enabled())


if __name__ == "__main__":
    desktopsession.run_tests([("--host", "the plugin-host program")])
