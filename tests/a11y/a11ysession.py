# SPDX-License-Identifier: MIT
"""A private desktop for the accessibility tests.

Session starts, each on demand and all in private folders: an X server
(Xvfb), a session bus, the AT-SPI bus launcher and registry, and the program
under test; with start_speech() and start_orca() also speech-dispatcher
(speaking through espeak-ng into libao's null driver, so no sound device is
needed) and the screen reader Orca with a debug file, from which spoken()
reads what Orca said. stop() ends every process it started and removes its
folder, also when the test is ended from outside.

Every wait is for a condition, with a deadline; nothing sleeps a fixed time.
"""

import argparse
import atexit
import json
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

DEADLINE_SECONDS = 20.0
POLL_SECONDS = 0.05

HERE = os.path.dirname(os.path.abspath(__file__))

# The simulated system the cards of the accessibility tests start from: a
# speaker boosted up to 150 %, a muted microphone, brightness from 10 %, and
# switches in both states.
CARD_STATE = {
    "speaker": {"volume": 0.6, "mute": False, "min": 0.0, "max": 1.5},
    "microphone": {"volume": 0.35, "mute": True, "min": 0.0, "max": 1.0},
    "brightness": {"min": 0.1, "max": 1.0, "levels": {"eDP-1": 0.7}, "names": ["eDP-1"]},
    "wifi": True,
    "bluetooth": False,
    "powerSaver": True,
    "fail": {},
    "calls": [],
}


def run_tests():
    """Runs the calling module's unittest cases with the card window's
    options (--program, --config-home), which it returns first through the
    module's OPTIONS; other arguments go to unittest."""
    # SIGTERM ends the test through its clean-up (atexit) as well.
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(128 + signum))
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True, help="the card-window program")
    parser.add_argument("--config-home", required=True, help="XDG_CONFIG_HOME with the plug-in's configuration")
    options, rest = parser.parse_known_args()
    sys.modules["__main__"].OPTIONS = options
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)


def wait_for(what, condition, deadline=DEADLINE_SECONDS):
    """Polls condition() until it returns a true value, which it returns;
    fails with what after the deadline."""
    end = time.monotonic() + deadline
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(POLL_SECONDS)


class Session:
    """The private X server, buses, registry, speech and screen reader."""

    def __init__(self, prefix):
        self.processes = []
        self.logs = []
        # Also when the test is ended from outside (CTest's time-out).
        atexit.register(self.stop)
        self.dir = tempfile.mkdtemp(prefix=prefix + ".")
        os.chmod(self.dir, 0o700)
        self.env = dict(os.environ)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY",
                     "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM", "QT_ACCESSIBILITY", "SPEECHD_ADDRESS",
                     "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "SESSION_MANAGER"):
            self.env.pop(name, None)
        self.env["XDG_RUNTIME_DIR"] = self.dir
        # Orca and speech-dispatcher keep settings and caches in the home
        # folder: a private one, so that nothing of the user's is read or
        # changed.
        self.home = os.path.join(self.dir, "home")
        os.mkdir(self.home)
        self.env["HOME"] = self.home
        for name, sub in (("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share"),
                          ("XDG_CACHE_HOME", ".cache")):
            self.env[name] = os.path.join(self.home, sub)
            os.makedirs(self.env[name])
        self.app = None
        self.orca_log = None

    def spawn(self, args, env=None, **kwargs):
        process = subprocess.Popen(args, env=self.env if env is None else env, start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def log_file(self, name):
        path = os.path.join(self.dir, name)
        self.logs.append(path)
        return path

    @staticmethod
    def read_line(process, stream, what):
        """One line from a child's pipe, within the deadline."""
        end = time.monotonic() + DEADLINE_SECONDS
        data = b""
        while not data.endswith(b"\n"):
            left = end - time.monotonic()
            if left <= 0 or process.poll() is not None and not select.select([stream], [], [], 0)[0]:
                raise AssertionError("no %s (exit status %s)" % (what, process.poll()))
            if select.select([stream], [], [], left)[0]:
                chunk = os.read(stream.fileno(), 1)
                if not chunk:
                    raise AssertionError("no %s: the pipe closed" % what)
                data += chunk
        return data.decode().strip()

    def bus_call(self, address, *args):
        return subprocess.run(["dbus-send", "--bus=" + address, "--print-reply"] + list(args),
                              env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              universal_newlines=True)

    # The desktop

    def start_desktop(self):
        # Xvfb picks a free display itself and tells it on -displayfd.
        xvfb = self.spawn(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                           "-noreset"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        display = self.read_line(xvfb, xvfb.stdout, "display number from Xvfb")
        self.env["DISPLAY"] = ":" + display
        self.start_session_bus()
        self.start_accessibility_bus()

    def start_session_bus(self):
        session = self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                              "--address=unix:path=" + os.path.join(self.dir, "session-bus")],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.read_line(session, session.stdout, "session bus address")

    def start_accessibility_bus(self):
        """The AT-SPI bus launcher and registry, on the session bus."""
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def a11y_address():
            reply = self.bus_call(self.env["DBUS_SESSION_BUS_ADDRESS"], "--dest=org.a11y.Bus",
                                  "/org/a11y/bus", "org.a11y.Bus.GetAddress")
            if reply.returncode != 0:
                return None
            for line in reply.stdout.splitlines():
                line = line.strip()
                if line.startswith("string "):
                    return line[len("string "):].strip('"')
            return None
        self.env["AT_SPI_BUS_ADDRESS"] = wait_for("the accessibility bus", a11y_address)

        self.spawn(["/usr/libexec/at-spi2-registryd"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def registry_up():
            reply = self.bus_call(self.env["AT_SPI_BUS_ADDRESS"], "--dest=org.freedesktop.DBus",
                                  "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                  "string:org.a11y.atspi.Registry")
            return reply.returncode == 0 and "boolean true" in reply.stdout
        wait_for("the accessibility registry", registry_up)

    def enable_accessibility(self):
        """What a desktop does when a screen reader is on: org.a11y.Status
        says so, and toolkits (Qt among them) then turn their accessibility
        on by themselves."""
        for prop in ("IsEnabled", "ScreenReaderEnabled"):
            reply = self.bus_call(self.env["DBUS_SESSION_BUS_ADDRESS"], "--dest=org.a11y.Bus", "/org/a11y/bus",
                                  "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                                  "string:" + prop, "variant:boolean:true")
            if reply.returncode != 0:
                raise AssertionError("org.a11y.Status.%s could not be set" % prop)

    # The program under test

    def start_app(self, args, env, ready_words):
        """Starts the program with env added to the session's environment
        and waits for its first line, which must have ready_words words and
        begin with "ready"; returns the line's words."""
        app_env = dict(self.env)
        app_env.update(env)
        # The program finds the accessibility bus as on a desktop, through
        # org.a11y.Bus on the session bus: given AT_SPI_BUS_ADDRESS, Qt 6.4
        # connects to that bus but never registers there.
        app_env.pop("AT_SPI_BUS_ADDRESS", None)
        # In a sanitizer build: libxkbcommon-x11 strndup()s keymap names
        # that end at the length it passes, not at a NUL, which is what
        # strndup allows but the strict string check reports.
        if "ASAN_OPTIONS" in app_env:
            app_env["ASAN_OPTIONS"] += ":strict_string_checks=0"
        self.app_log = self.log_file("app.log")
        with open(self.app_log, "w") as log:
            self.app = self.spawn(args, env=app_env, stdout=subprocess.PIPE, stderr=log)
        ready = self.read_line(self.app, self.app.stdout, "ready line from " + os.path.basename(args[0])).split()
        if len(ready) != ready_words or ready[0] != "ready":
            raise AssertionError("unexpected first line from %s: %r" % (args[0], ready))
        return ready

    # Speech and the screen reader

    def start_speech(self):
        """speech-dispatcher with the espeak-ng module, its sound going to
        libao's null driver; returns once it waits for clients (a client
        that connects earlier gets no speech for its whole life)."""
        conf = os.path.join(self.dir, "speech-dispatcher")
        shutil.copytree("/etc/speech-dispatcher", conf)
        with open(os.path.join(conf, "speechd.conf"), "a") as speechd:
            speechd.write('\nAudioOutputMethod "libao"\nDefaultModule espeak-ng\nDefaultLanguage "zh"\n'
                          'LogLevel 4\n')
        with open(os.path.join(self.home, ".libao"), "w") as libao:
            libao.write("default_driver=null\n")
        logs = os.path.join(self.dir, "speech-logs")
        os.mkdir(logs)
        self.spawn(["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-L", logs],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        log = os.path.join(logs, "speech-dispatcher.log")
        self.logs.append(log)

        def waiting():
            try:
                with open(log, errors="replace") as text:
                    return "waiting for clients" in text.read().lower()
            except FileNotFoundError:
                return False
        wait_for("speech-dispatcher to wait for clients", waiting)

    def start_orca(self):
        """Orca speaking Chinese through speech-dispatcher, braille off, its
        debug output in a line-buffered file that spoken() reads."""
        prefs = os.path.join(self.dir, "orca-prefs")
        os.mkdir(prefs)
        with open(os.path.join(HERE, "orca-user-settings.conf")) as template:
            settings = json.load(template)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as out:
            json.dump(settings, out)
        self.orca_log = self.log_file("orca-debug.out")
        env = dict(self.env)
        env.update({"LANG": "zh_CN.UTF-8", "LANGUAGE": "zh_CN", "LC_ALL": "zh_CN.UTF-8"})
        self.orca = self.spawn(["/usr/bin/python3", os.path.join(HERE, "run-orca.py"), "--debug",
                                "--debug-file", self.orca_log, "-d", "braille", "-u", prefs],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.spoken_from = 0

        def listening():
            if self.orca.poll() is not None:
                raise AssertionError("Orca ended at start-up (status %s)" % self.orca.returncode)
            # Orca has said that it runs, and listens to the registry.
            text = self.orca_text()
            return "SPEECH OUTPUT" in text and "ORCA: Startup complete" in text
        wait_for("Orca to be ready", listening, deadline=30.0)

    def orca_text(self):
        try:
            with open(self.orca_log, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    # What Orca said

    def stop(self):
        if not os.path.isdir(self.dir):
            return
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(timeout=DEADLINE_SECONDS)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
            for stream in (process.stdout, process.stderr):
                if stream:
                    stream.close()
        if self.app is not None and os.path.exists(self.app_log):
            with open(self.app_log, errors="replace") as log:
                lines = log.read().splitlines()
            if lines:
                sys.stderr.write("The program's last log lines:\n" + "\n".join(lines[-30:]) + "\n")
        # For a look afterwards: A11Y_TEST_LOGS names a folder to keep the
        # logs in (Orca's debug output, speech-dispatcher's, the program's).
        keep = os.environ.get("A11Y_TEST_LOGS")
        if keep:
            os.makedirs(keep, exist_ok=True)
            for log in self.logs:
                if os.path.exists(log):
                    shutil.copy(log, os.path.join(keep, os.path.basename(log)))
        shutil.rmtree(self.dir, ignore_errors=True)
