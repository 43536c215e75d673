#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The six result cards as a blind person meets them: with the screen
reader Orca, speaking Chinese, driven from the keyboard.

Set-up starts a private desktop (a11ysession.Session): Xvfb, a session bus,
the AT-SPI bus launcher and registry, speech-dispatcher with espeak-ng and
Orca with a debug file. Each case starts card-window in one kind of host
window on the simulated system, presses keys with xdotool as a person would,
and checks what Orca spoke after each step (the "SPEECH OUTPUT" lines of its
debug file) and what the system holds. A refused change is made by the
simulated backend's failure settings.

Every wait is for a condition, with a deadline; nothing sleeps a fixed time.
"""

import json
import os
import re
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11ysession  # noqa: E402
from a11ysession import Session, wait_for  # noqa: E402

# "SPEECH OUTPUT: 'text'" and then the voice (" voice=system", "{...}").
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:voice=|\{|$)", re.MULTILINE)
# Words that must never be spoken in a Chinese desktop: key names Orca
# passes on as they are reported.
ENGLISH_KEY_NAMES = re.compile(r"\b(Enter|Space|Return|space|Tab)\b")

# The simulated system the cards start from.
INITIAL_STATE = a11ysession.CARD_STATE

# The key Orca's desktop layout gives "Where Am I".
WHERE_AM_I = "KP_Enter"

OPTIONS = None


class OrcaCardsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = Session("tst_orca_cards")
        try:
            cls.session.start_desktop()
            cls.session.enable_accessibility()
            cls.session.start_speech()
            cls.session.start_orca()
        except BaseException:
            cls.session.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.session.stop()

    def tearDown(self):
        app = self.session.app
        if app is not None and app.poll() is None:
            os.killpg(app.pid, signal.SIGTERM)
            app.wait()

    # The card window and the system

    def start_cards(self, host):
        self.state_file = os.path.join(self.session.dir, "state-%s.json" % host)
        self.write_state(INITIAL_STATE)
        self.mark = len(self.spoken())
        self.session.start_app([OPTIONS.program, "--host", host], {
            "QT_QPA_PLATFORM": "xcb",
            "VESTRA_ABILITY_BACKEND": "simulated",
            "VESTRA_ABILITY_STATE": self.state_file,
            "XDG_CONFIG_HOME": os.path.abspath(OPTIONS.config_home),
        }, 3)

    def write_state(self, state):
        # Replaced in one step, as the backend itself writes it.
        partial = self.state_file + ".new"
        with open(partial, "w") as out:
            json.dump(state, out)
        os.replace(partial, self.state_file)

    def state(self):
        with open(self.state_file) as state:
            return json.load(state)

    def set_failures(self, failures):
        state = self.state()
        state["fail"] = failures
        self.write_state(state)

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "60"] + list(keys), env=self.session.env, check=True)

    # What Orca said

    def spoken(self):
        return SPEECH.findall(self.session.orca_text())

    def say(self, keys, expected, absent=(), settle=None):
        """Presses keys, then waits until Orca has said every text of
        expected (each within one utterance, in any order) since the keys
        were pressed; returns those utterances. Fails if one of them holds a
        text of absent."""
        mark = len(self.spoken())
        if keys:
            self.keys(*keys)

        def heard():
            lines = self.spoken()[mark:]
            said = " | ".join(lines)
            if all(text in said for text in expected) and (settle is None or settle()):
                return lines
            return None
        try:
            lines = wait_for("Orca to say %s after %s" % (expected, keys), heard)
        except AssertionError:
            raise AssertionError("Orca to say %s after %s; it said: %s"
                                 % (expected, keys, self.spoken()[mark:])) from None
        for text in absent:
            for line in lines:
                self.assertNotIn(text, line, "after %s Orca said %r" % (keys, line))
        return lines

    def assert_chinese_only(self):
        for line in self.spoken()[self.mark:]:
            self.assertIsNone(ENGLISH_KEY_NAMES.search(line), "Orca said an English key name: %r" % line)

    # Driving the cards

    def drive_speaker(self):
        # The window's activation gives the first frame the focus.
        self.say([], ["打开控制中心的声音设置", "按钮"])
        # The mute toggle, a check box named once, not in the slider's name.
        lines = self.say(["Tab"], ["静音", "复选框", "未勾选"], absent=["输出音量"])
        # Space mutes; the toggle says its new state.
        self.say(["space"], ["已勾选"], settle=lambda: self.state()["speaker"]["mute"] is True)
        # The slider says its name once, its value and that it is muted.
        lines = self.say(["Tab"], ["输出音量", "滑块", "60", "已静音"])
        self.assertEqual(" ".join(lines).count("输出音量"), 1, lines)
        # An arrow moves 1 and takes mute off, which is said.
        self.say(["Right"], ["61", "已取消静音"],
                 settle=lambda: self.state()["speaker"]["mute"] is False
                 and round(self.state()["speaker"]["volume"] * 100) == 61)
        self.say(["Prior"], ["71"], settle=lambda: round(self.state()["speaker"]["volume"] * 100) == 71)
        # Where Am I: the percentage the card shows (the slider goes to 150).
        self.say([WHERE_AM_I], ["输出音量", "71", "百分之 71"])
        # A refused change is said at once, and again on the next focus.
        self.set_failures({"setSpkVolume": -1})
        self.say(["Right"], ["调节失败，已显示当前的值"])
        # The same refusal again is said again.
        self.say(["Right"], ["调节失败，已显示当前的值"])
        self.assertEqual(round(self.state()["speaker"]["volume"] * 100), 71)
        self.set_failures({})
        self.say(["shift+Tab"], ["静音", "复选框"])
        self.say(["Tab"], ["输出音量", "71", "调节失败，已显示当前的值"])
        # A change that holds takes the failure away.
        self.say(["Left"], ["70"], settle=lambda: round(self.state()["speaker"]["volume"] * 100) == 70)

    def drive_microphone(self):
        self.say(["Tab"], ["打开控制中心的声音设置", "按钮"])
        self.say(["Tab"], ["静音", "复选框", "已勾选"])
        self.say(["Tab"], ["输入音量", "滑块", "35", "已静音"])
        self.say(["Right"], ["36", "已取消静音"],
                 settle=lambda: self.state()["microphone"]["mute"] is False)
        # Muting refused: the toggle stays unchecked and the refusal is said.
        self.set_failures({"setMicMute": -1})
        self.say(["shift+Tab"], ["静音", "复选框", "未勾选"])
        self.say(["space"], ["未能静音"])
        self.assertIs(self.state()["microphone"]["mute"], False)
        self.set_failures({})
        self.say(["Tab"], ["输入音量", "36"])

    def drive_brightness(self):
        self.say(["Tab"], ["打开控制中心的显示设置", "按钮"])
        lines = self.say(["Tab"], ["亮度", "滑块", "70"])
        self.assertEqual(" ".join(lines).count("亮度"), 1, lines)
        # The slider starts at 10 %, yet 70 is 70 % as the card shows.
        self.say([WHERE_AM_I], ["亮度", "百分之 70"], absent=["百分之 77"])
        self.say(["Left"], ["69"],
                 settle=lambda: round(self.state()["brightness"]["levels"]["eDP-1"] * 100) == 69)

    def drive_switch(self, frame, title, start, state_key, write_op):
        self.say(["Tab"], [frame, "按钮"])
        before, after = ("已勾选", "未勾选") if start else ("未勾选", "已勾选")
        self.say(["Tab"], [title, "复选框", before])
        self.say(["space"], [after], settle=lambda: self.state()[state_key] is not start)
        # Refused: the switch goes back and the refusal is said.
        self.set_failures({write_op: -10603})
        # The switch is now off if it started on: switching it on is refused.
        refusal = ("未能打开%s" if start else "未能关闭%s") % title
        self.say(["space"], [refusal], settle=lambda: self.state()[state_key] is not start)
        self.set_failures({})
        # Said again when the switch next gets the focus.
        self.say(["shift+Tab"], [frame])
        self.say(["Tab"], [title, after, refusal])

    def drive_all(self, host):
        self.start_cards(host)
        self.drive_speaker()
        self.drive_microphone()
        self.drive_brightness()
        self.drive_switch("打开控制中心的网络设置", "Wi-Fi", True, "wifi", "switchWIFI")
        self.drive_switch("打开控制中心的蓝牙设置", "蓝牙", False, "bluetooth", "switchBluetooth")
        self.drive_switch("打开控制中心的电源设置", "节能模式", True, "powerSaver", "switchPowerSaver")
        # Return on a frame opens its page.
        self.say(["shift+Tab"], ["打开控制中心的电源设置"])
        opened = {"op": "showModulePage", "args": ["power", "powerSaver"]}
        self.keys("Return")
        wait_for("the power page to open", lambda: opened in self.state()["calls"])
        self.assert_chinese_only()

    # Cases

    def test_plain_window(self):
        self.drive_all("plain")

    def test_main_window(self):
        self.drive_all("main")

    def test_scroll_area(self):
        # Every control of every card is announced inside a scroll area.
        self.start_cards("scroll")
        # The window's activation gives the scroll area the focus; the
        # cards follow it in the Tab chain.
        self.say([], ["card-window"])
        self.say(["Tab"], ["打开控制中心的声音设置", "按钮"])
        steps = [["静音", "复选框"], ["输出音量", "滑块", "60"],
                 ["打开控制中心的声音设置"], ["静音", "复选框"], ["输入音量", "滑块", "35"],
                 ["打开控制中心的显示设置"], ["亮度", "滑块", "70"],
                 ["打开控制中心的网络设置"], ["Wi-Fi", "复选框"],
                 ["打开控制中心的蓝牙设置"], ["蓝牙", "复选框"],
                 ["打开控制中心的电源设置"], ["节能模式", "复选框"]]
        for expected in steps:
            self.say(["Tab"], expected)
        self.assert_chinese_only()


if __name__ == "__main__":
    a11ysession.run_tests()
