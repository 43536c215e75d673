#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The six result cards as a screen reader and the keyboard meet them.

Set-up starts a private X server (Xvfb), a private session bus, the AT-SPI
bus launcher and registry, and card-window, which shows the six cards in
their card frames in one window on the simulated system. The cases read the
window's accessible tree with pyatspi (roles, names, values, states and
actions), press the frames through AT-SPI, and drive the keyboard with
xdotool, checking the focus ring on pictures of the screen. Tear-down ends
every process set-up started.

Every wait is for a condition, with a deadline; nothing sleeps a fixed time.
"""

import json
import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11ysession  # noqa: E402
from a11ysession import wait_for  # noqa: E402

# The frames in card-window's order, with what activating them opens and
# what the card inside holds.
FRAMES = [
    {"type": "volume", "name": "打开控制中心的声音设置", "page": ["sound", "output"],
     "slider": ("输出音量", 60, 0, 100), "mute": "speaker"},
    {"type": "inputvolume", "name": "打开控制中心的声音设置", "page": ["sound", "input"],
     "slider": ("输入音量", 35, 0, 100), "mute": "microphone"},
    {"type": "brightness", "name": "打开控制中心的显示设置", "page": ["display", "brightness"],
     "slider": ("亮度", 70, 0, 100)},
    {"type": "WIFI", "name": "打开控制中心的网络设置", "page": ["network", "wifi"],
     "switch": ("Wi-Fi", True)},
    {"type": "bluetooth", "name": "打开控制中心的蓝牙设置", "page": ["bluetooth"],
     "switch": ("蓝牙", False)},
    {"type": "ECO PRO", "name": "打开控制中心的电源设置", "page": ["power", "powerSaver"],
     "switch": ("节能模式", True)},
]

# The simulated system the cards start from.
INITIAL_STATE = a11ysession.CARD_STATE

# The card frame's own ring colour; the other controls draw theirs in the
# palette's highlight, which card-window reports.
FRAME_RING = (0, 129, 255)

OPTIONS = None


class Session(a11ysession.Session):
    """The private desktop with card-window on the simulated system."""

    def start(self):
        self.start_desktop()
        self.state_file = os.path.join(self.dir, "state.json")
        with open(self.state_file, "w") as state:
            json.dump(INITIAL_STATE, state)
        ready = self.start_app([OPTIONS.program], {
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "VESTRA_ABILITY_BACKEND": "simulated",
            "VESTRA_ABILITY_STATE": self.state_file,
            "XDG_CONFIG_HOME": os.path.abspath(OPTIONS.config_home),
        }, 3)
        self.window = int(ready[1])
        highlight = ready[2].lstrip("#")
        self.highlight = tuple(int(highlight[i:i + 2], 16) for i in (0, 2, 4))

    def state(self):
        with open(self.state_file) as state:
            return json.load(state)

    def calls(self):
        return self.state().get("calls", [])

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "0"] + list(keys), env=self.env, check=True)


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


class AtspiCardsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = Session("tst_atspi_cards")
        try:
            cls.session.start()
            # pyatspi connects to the buses named in the environment when it
            # is first imported.
            os.environ.update({name: cls.session.env[name]
                               for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")})
            global pyatspi
            import pyatspi
            cls.application = wait_for("card-window on the accessibility registry", cls.find_application)
            cls.frames = wait_for("six card frames in the accessible tree", cls.find_frames)
            from Xlib import X, display as xdisplay
            cls.X = X
            cls.display = xdisplay.Display(cls.session.env["DISPLAY"])
        except BaseException:
            cls.session.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.display.close()
        cls.session.stop()

    @classmethod
    def find_application(cls):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.name == "card-window":
                return application
        return None

    @classmethod
    def find_frames(cls):
        frames = [node for node in descendants(cls.application)
                  if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name.startswith("打开控制中心")]
        return frames if len(frames) == len(FRAMES) else None

    # Helpers

    def frame(self, index):
        frame = self.frames[index]
        frame.clearCache()
        return frame

    def find(self, root, role, name=None):
        found = [node for node in descendants(root)
                 if node.getRole() == role and (name is None or node.name == name)]
        return found

    def mute_button(self, frame_index):
        toggles = [node for node in descendants(self.frame(frame_index))
                   if node.getRole() == pyatspi.ROLE_CHECK_BOX]
        self.assertEqual(len(toggles), 1, "one check box (the mute toggle) in frame %d" % frame_index)
        return toggles[0]

    @staticmethod
    def has_state(accessible, state):
        accessible.clearCache()
        return accessible.getState().contains(state)

    def action_index(self, accessible, name):
        action = accessible.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        for i, found in enumerate(names):
            if found.lower() == name:
                return i
        self.fail("no %s action among %s" % (name, names))

    def picture(self, accessible):
        """The screen under the accessible's extents: rows of (r, g, b)."""
        extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        root = self.display.screen().root
        image = root.get_image(extents.x, extents.y, extents.width, extents.height,
                               self.X.ZPixmap, 0xffffffff)
        data = image.data
        rows = []
        for y in range(extents.height):
            row = []
            for x in range(extents.width):
                offset = (y * extents.width + x) * 4
                blue, green, red = data[offset], data[offset + 1], data[offset + 2]
                row.append((red, green, blue))
            rows.append(row)
        return rows

    @staticmethod
    def ring_coverage(rows, colour, band=3, tolerance=48):
        """The smallest share, over the four sides, of the middle third of a
        side where the outer band holds the ring colour (a third, so that a
        ring round at the ends, as a switch's, still counts)."""
        def close(pixel):
            return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))
        height, width = len(rows), len(rows[0]) if rows else 0
        if width <= 2 * band or height <= 2 * band:
            return 0.0
        sides = []
        for edge in ("top", "bottom"):
            ys = range(band) if edge == "top" else range(height - band, height)
            xs = range(width // 3, width - width // 3)
            sides.append(sum(any(close(rows[y][x]) for y in ys) for x in xs) / len(xs))
        for edge in ("left", "right"):
            xs = range(band) if edge == "left" else range(width - band, width)
            ys = range(height // 3, height - height // 3)
            sides.append(sum(any(close(rows[y][x]) for x in xs) for y in ys) / len(ys))
        return min(sides)

    def assert_ring(self, accessible, colour, shown, what):
        """Waits for the ring to show all around (or to be gone) on screen."""
        def settled():
            coverage = self.ring_coverage(self.picture(accessible), colour)
            return coverage >= 0.9 if shown else coverage <= 0.1
        wait_for(("the focus ring on " if shown else "no focus ring on ") + what, settled)

    def wait_focused(self, accessible, what):
        wait_for(what + " to have focus", lambda: self.has_state(accessible, pyatspi.STATE_FOCUSED))

    # Cases

    def test_frames_are_named_buttons_with_a_press_action(self):
        names = [frame.name for frame in self.frames]
        self.assertEqual(names, [card["name"] for card in FRAMES])
        for index, card in enumerate(FRAMES):
            with self.subTest(frame=card["type"]):
                frame = self.frame(index)
                self.assertEqual(frame.getRole(), pyatspi.ROLE_PUSH_BUTTON)
                self.assertTrue(self.has_state(frame, pyatspi.STATE_FOCUSABLE))
                self.assertTrue(self.has_state(frame, pyatspi.STATE_ENABLED))
                self.action_index(frame, "press")

    def test_press_action_opens_the_page(self):
        for index, card in enumerate(FRAMES):
            with self.subTest(frame=card["type"]):
                frame = self.frame(index)
                expected = {"op": "showModulePage", "args": card["page"]} if len(card["page"]) == 2 \
                    else {"op": "showModule", "args": card["page"]}
                before = self.session.calls().count(expected)
                frame.queryAction().doAction(self.action_index(frame, "press"))
                wait_for("%s among the calls" % expected,
                         lambda: self.session.calls().count(expected) == before + 1)

    def test_sliders_expose_title_and_value(self):
        for index, card in enumerate(FRAMES):
            if "slider" not in card:
                continue
            title, value, minimum, maximum = card["slider"]
            with self.subTest(frame=card["type"]):
                sliders = self.find(self.frame(index), pyatspi.ROLE_SLIDER)
                self.assertEqual([slider.name for slider in sliders], [title])
                self.assertTrue(self.has_state(sliders[0], pyatspi.STATE_FOCUSABLE))
                values = sliders[0].queryValue()
                self.assertEqual((values.currentValue, values.minimumValue, values.maximumValue),
                                 (value, minimum, maximum))

    def test_slider_icons(self):
        # The left icon of a volume card is the mute toggle: a check box
        # named "静音", checked while muted, a Tab stop with a toggle action
        # and no key names. Icons that do nothing are pictures, not Tab stops.
        for index, card in enumerate(FRAMES):
            if "slider" not in card:
                continue
            with self.subTest(frame=card["type"]):
                # The slider's siblings: the two icons and the tick rows.
                row = self.find(self.frame(index), pyatspi.ROLE_SLIDER)[0].parent
                parts = [row.getChildAtIndex(i) for i in range(row.childCount)]
                toggles = [part for part in parts if part.getRole() == pyatspi.ROLE_CHECK_BOX]
                buttons = [part for part in parts if part.getRole() == pyatspi.ROLE_PUSH_BUTTON]
                pictures = [part for part in parts if part.getRole() == pyatspi.ROLE_IMAGE]
                self.assertEqual(buttons, [])
                if "mute" in card:
                    muted = INITIAL_STATE[card["mute"]]["mute"]
                    self.assertEqual([toggle.name for toggle in toggles], ["静音"])
                    self.assertTrue(self.has_state(toggles[0], pyatspi.STATE_FOCUSABLE))
                    self.assertEqual(self.has_state(toggles[0], pyatspi.STATE_CHECKED), muted)
                    action = toggles[0].queryAction()
                    self.action_index(toggles[0], "toggle")
                    self.assertEqual([action.getKeyBinding(i) for i in range(action.nActions)],
                                     [""] * action.nActions, "no English key names")
                    self.assertEqual(len(pictures), 1)
                else:
                    self.assertEqual(toggles, [])
                    self.assertEqual(len(pictures), 2)
                for picture in pictures:
                    self.assertFalse(self.has_state(picture, pyatspi.STATE_FOCUSABLE))

    def test_containers_are_no_windows(self):
        # Screen readers take a frame or window for a top-level window and
        # ignore the focus inside it: a card holds containers only as
        # fillers or panels, and its frame tells no English key names.
        for index, card in enumerate(FRAMES):
            with self.subTest(frame=card["type"]):
                frame = self.frame(index)
                roles = {node.getRoleName() for node in descendants(frame)}
                self.assertFalse(roles & {"frame", "window", "dialog"}, roles)
                self.assertIn("filler", roles)
                action = frame.queryAction()
                self.assertEqual([action.getKeyBinding(i) for i in range(action.nActions)],
                                 [""] * action.nActions)
                # A muted device says so in its slider's description.
                sliders = self.find(frame, pyatspi.ROLE_SLIDER)
                if "mute" in card:
                    muted = INITIAL_STATE[card["mute"]]["mute"]
                    self.assertEqual(sliders[0].description, "已静音" if muted else "")

    def test_switches_are_named_toggles_with_their_state(self):
        for index, card in enumerate(FRAMES):
            if "switch" not in card:
                continue
            title, checked = card["switch"]
            with self.subTest(frame=card["type"]):
                toggles = [node for node in descendants(self.frame(index))
                           if node.getRole() in (pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX)]
                self.assertEqual([toggle.name for toggle in toggles], [title])
                self.assertTrue(self.has_state(toggles[0], pyatspi.STATE_FOCUSABLE))
                self.assertEqual(self.has_state(toggles[0], pyatspi.STATE_CHECKED), checked)

    def test_keyboard(self):
        session = self.session
        first = self.frame(0)
        mute = self.mute_button(0)
        slider = self.find(first, pyatspi.ROLE_SLIDER)[0]
        ring = session.highlight

        # The window's activation gave the first frame focus, with its ring.
        self.wait_focused(first, "the first frame")
        self.assert_ring(first, FRAME_RING, True, "the focused frame")
        self.assert_ring(mute, ring, False, "the mute button without focus")

        # Tab goes on to the mute toggle, which shows its ring; the frame's goes.
        session.keys("Tab")
        self.wait_focused(mute, "the mute button")
        self.assertFalse(self.has_state(first, pyatspi.STATE_FOCUSED))
        self.assert_ring(mute, ring, True, "the focused mute button")
        self.assert_ring(first, FRAME_RING, False, "the frame that lost focus")

        # Space mutes; the toggle is checked, its name stays.
        session.keys("space")
        wait_for("the speaker to be muted", lambda: session.state()["speaker"]["mute"] is True)
        wait_for("the mute toggle to be checked", lambda: self.has_state(mute, pyatspi.STATE_CHECKED))
        self.assertEqual(mute.name, "静音")
        # Return unmutes again.
        session.keys("Return")
        wait_for("the speaker to be unmuted", lambda: session.state()["speaker"]["mute"] is False)
        wait_for("the mute toggle to be unchecked", lambda: not self.has_state(mute, pyatspi.STATE_CHECKED))

        # The slider comes next, with its ring.
        session.keys("Tab")
        self.wait_focused(slider, "the speaker slider")
        self.assert_ring(slider, ring, True, "the focused slider")

        # Shift+Tab twice returns to the frame; Return opens its page.
        session.keys("shift+Tab", "shift+Tab")
        self.wait_focused(first, "the first frame again")
        self.assert_ring(first, FRAME_RING, True, "the frame focused by Shift+Tab")
        opened = {"op": "showModulePage", "args": FRAMES[0]["page"]}
        before = session.calls().count(opened)
        session.keys("Return")
        wait_for("the sound page to open", lambda: session.calls().count(opened) == before + 1)

        # Tab from the brightness frame reaches the Wi-Fi frame after the
        # brightness slider alone (its icons are no Tab stops), then the switch.
        brightness, wifi = self.frame(2), self.frame(3)
        brightness_slider = self.find(brightness, pyatspi.ROLE_SLIDER)[0]
        switch = [node for node in descendants(wifi)
                  if node.getRole() in (pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX)][0]
        brightness.queryComponent().grabFocus()
        self.wait_focused(brightness, "the brightness frame")
        self.assert_ring(brightness, FRAME_RING, True, "the frame focused through AT-SPI")
        session.keys("Tab")
        self.wait_focused(brightness_slider, "the brightness slider")
        session.keys("Tab")
        self.wait_focused(wifi, "the Wi-Fi frame")
        session.keys("Tab")
        self.wait_focused(switch, "the Wi-Fi switch")
        self.assert_ring(switch, ring, True, "the focused switch")


if __name__ == "__main__":
    a11ysession.run_tests()
