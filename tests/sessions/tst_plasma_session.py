# SPDX-License-Identifier: MIT
"""The system backend in a real Plasma session.

KWin runs headless on a virtual output in a private session
(desktopsession.py), without an X server. The reference host runs in it
exactly as a user runs it, `plugin-host --backend system --say SENTENCE`,
and each reply is checked against what the desktop then shows: the System
Settings windows KWin manages (read by a KWin script), the System Settings
processes of the session. KWin offers no input devices here (no /dev/input),
so natural scrolling can only give its honest "not found".
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktopsession  # noqa: E402
from desktopsession import wait_for  # noqa: E402

# System Settings' first window may take long on a machine under load
# (llvmpipe draws it); the wait ends as soon as it is there.
WINDOW_SECONDS = 90.0

# Modules a machine may lack, with the sentence that asks for them: the
# first one not installed answers that it is not supported.
OPTIONAL_MODULES = [("打开日期和时间设置", "日期和时间", "kcm_clock"),
                    ("打开用户设置", "用户", "kcm_users"),
                    ("打开默认应用设置", "默认应用", "kcm_componentchooser")]
KCM_FOLDERS = ["/usr/lib/x86_64-linux-gnu/qt5/plugins/plasma/kcms/systemsettings",
               "/usr/lib/x86_64-linux-gnu/qt5/plugins/plasma/kcms/systemsettings_qwidgets",
               "/usr/lib/x86_64-linux-gnu/qt5/plugins", "/usr/lib/x86_64-linux-gnu/qt6/plugins/plasma/kcms/systemsettings"]


def module_installed(kcm):
    return (os.path.exists("/usr/share/applications/%s.desktop" % kcm)
            or os.path.exists("/usr/share/kservices5/%s.desktop" % kcm)
            or any(os.path.exists(os.path.join(folder, kcm + ".so")) for folder in KCM_FOLDERS))


class PlasmaSession(desktopsession.SessionTestCase):

    @classmethod
    def setUpClass(cls):
        cls.session = desktopsession.DesktopSession("tst_plasma_session")
        try:
            cls.session.start_kwin()
        except desktopsession.CompositorUnavailable as reason:
            cls.session.stop()
            desktopsession.skip_line("KWin cannot run on this machine: %s" % reason)

    def settings_processes(self):
        return [pid for pid in self.session.own_processes() if desktopsession.process_name(pid) == "systemsettings"]

    def test_caps_lock(self):
        reply, log = self.say("打开大写锁定")
        self.assertReply(reply, -10602, "没有找到您的大写锁定调节项。")
        self.assertIn("Caps lock cannot be switched on a Wayland session", log)

    def test_natural_scrolling(self):
        for sentence in ("打开自然滚动", "关闭自然滚动"):
            with self.subTest(sentence=sentence):
                reply, log = self.say(sentence)
                self.assertReply(reply, -10602, "没有找到您的自然滚动调节项。")
                self.assertIn("KWin offers no input devices", log)

    def test_module_not_installed(self):
        missing = [entry for entry in OPTIONAL_MODULES if not module_installed(entry[2])]
        if not missing:
            self.skipTest("every optional module is installed here: %s" % [e[2] for e in OPTIONAL_MODULES])
        sentence, spoken, kcm = missing[0]
        before = (self.settings_processes(), self.session.kwin_windows())
        reply, log = self.say(sentence)
        self.assertReply(reply, -10610, "抱歉，暂不支持%s设置。" % spoken)
        # Nothing was started: the reply comes after a started application
        # has been watched, so it would be there now.
        self.assertEqual((self.settings_processes(), self.session.kwin_windows()), before)

    def test_pages(self):
        pages = [("打开声音设置", "好的，已为您打开声音设置页面。", "Audio — System Settings"),
                 # Handed to the running System Settings from here on.
                 ("打开蓝牙设置", "好的，已为您打开蓝牙设置页面。", "Bluetooth — System Settings"),
                 ("打开网络设置", "好的，已为您打开网络设置页面。", "Connections — System Settings")]
        first = None
        for sentence, text, caption in pages:
            with self.subTest(sentence=sentence):
                started = time.monotonic()
                reply, _ = self.say(sentence)
                self.assertReply(reply, 0, text)
                seen = []

                def shown():
                    windows = self.session.kwin_windows()
                    if not seen or seen[-1] != windows:
                        seen.append(windows)
                    return windows == [caption]
                try:
                    wait_for(caption, shown, deadline=WINDOW_SECONDS)
                except AssertionError:
                    raise AssertionError("KWin did not show %r; it showed %s" % (caption, seen))
                # The instance that handed the request over ends by itself.
                processes = wait_for("one System Settings", lambda: len(self.settings_processes()) == 1
                                     and self.settings_processes())
                if first is None:
                    first = processes[0]
                self.assertEqual(processes[0], first, "a second System Settings stayed")
                sys.stderr.write("%s: shown after %.1f s\n" % (caption, time.monotonic() - started))


if __name__ == "__main__":
    desktopsession.run_tests([("--host", "the plugin-host program")])
