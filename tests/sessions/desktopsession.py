# SPDX-License-Identifier: MIT
"""Real desktop sessions for the end-to-end tests.

A DesktopSession is the accessibility tests' private session (a11ysession:
private home and XDG folders, a session bus, the AT-SPI bus and registry)
with a real compositor in it instead of Xvfb: GNOME Shell or KWin, headless,
on a Wayland socket in the session's own runtime folder. Beside it a private
system bus for the system daemons (power-profiles-daemon with a polkit
stand-in, NetworkManager in namespaces of its own).

The reference host runs in the session as a user runs it:
`plugin-host --backend system --say SENTENCE`, with the session's
environment and nothing else.

Everything started is ended by stop(), also what the session bus or the
compositor started on their own (found by the session's runtime folder in
their environment), and the folders and lock files the compositor's X server
left in /tmp are removed.
"""

import json
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "a11y"))

import a11ysession  # noqa: E402
from a11ysession import wait_for  # noqa: E402

import gi  # noqa: E402
gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

# How long a reference host run may take: one request waits a second at
# most for each service.
HOST_SECONDS = 30.0

# A bus that lets everyone own any name and call anything, for daemons that
# expect the system bus.
BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=%s</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def run_tests(options):
    """Runs the calling module's unittest cases; options is a list of
    (flag, help) that it takes first into the module's OPTIONS."""
    import argparse
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(128 + signum))
    parser = argparse.ArgumentParser()
    for flag, text in options:
        parser.add_argument(flag, required=True, help=text)
    parsed, rest = parser.parse_known_args()
    sys.modules["__main__"].OPTIONS = parsed
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)


# The exit status of a test this machine cannot run (CTest's SKIP_RETURN_CODE).
SKIPPED = 77


def skip_line(reason):
    """Says in one line why this machine cannot run the test, and ends it
    as skipped."""
    print("SKIP: " + reason, flush=True)
    sys.exit(SKIPPED)


class SessionTestCase(unittest.TestCase):
    """What the session suites share: the reference host asked one sentence
    in the class's session (`session`, started by the suite's setUpClass),
    its reply checked, the session ended after the last case."""

    session = None

    @classmethod
    def tearDownClass(cls):
        cls.session.stop()

    def say(self, sentence):
        host = sys.modules["__main__"].OPTIONS.host
        replies, log = self.session.host(host, sentence)
        return replies[0], log

    def assertReply(self, reply, code, text):
        self.assertEqual((reply["code"], reply["displayText"], reply["ttsText"]), (code, text, text), reply)


class CompositorUnavailable(Exception):
    """The compositor is not there or ended at start-up: this machine
    cannot run it."""


class Bus:
    """A connection of this process to one of the session's buses."""

    def __init__(self, address):
        self.connection = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def call(self, name, path, interface, method, arguments=None, reply_type=None, timeout_ms=5000):
        """The reply's values as a tuple; raises GLib.Error."""
        reply = self.connection.call_sync(name, path, interface, method, arguments,
                                          GLib.VariantType(reply_type) if reply_type else None,
                                          Gio.DBusCallFlags.NONE, timeout_ms, None)
        return reply.unpack() if reply is not None else ()

    def get(self, name, path, interface, prop):
        return self.call(name, path, "org.freedesktop.DBus.Properties", "Get",
                         GLib.Variant("(ss)", (interface, prop)), "(v)")[0]

    def has_owner(self, name):
        return self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                         GLib.Variant("(s)", (name,)), "(b)")[0]

    def close(self):
        self.connection.close_sync(None)


# GNOME Shell 43 starts ibus-daemon through a fork whose child runs a
# JavaScript function before it runs the program. The shell has many threads;
# when one of them held GLib's type lock at the instant of the fork, the
# child waits for that lock forever, and the shell's main loop waits for the
# child: the shell never answers (5 of about 400 starts on a loaded two-core
# machine). The compositor is then ended and started again.
COMPOSITOR_ATTEMPTS = 3

# A fork that runs a program has done so within milliseconds; one that is
# still the parent's program after this long hangs.
HUNG_FORK_SECONDS = 10.0


class HungFork:
    """What HungForkWatch.found() returns: the hung child."""

    def __init__(self, pid):
        self.pid = pid


class HungForkWatch:
    """Finds a child of a process that is still a copy of that process
    (a fork that has not run its program) HUNG_FORK_SECONDS after it was
    first seen."""

    def __init__(self, parent):
        self.parent = parent
        self.seen = {}

    def found(self):
        try:
            program = os.readlink("/proc/%d/exe" % self.parent)
        except OSError:
            return None
        now = time.monotonic()
        for pid in children(self.parent):
            try:
                copy = os.readlink("/proc/%d/exe" % pid) == program
            except OSError:
                continue
            if not copy:
                self.seen.pop(pid, None)
                continue
            if now - self.seen.setdefault(pid, now) > HUNG_FORK_SECONDS:
                return HungFork(pid)
        return None


class DesktopSession(a11ysession.Session):

    def __init__(self, prefix):
        super().__init__(prefix)
        # GNOME Shell may crash when it is ended (SIGTERM): no core file in
        # the test's folder from it or anything else the session runs.
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        self.env.pop("DISPLAY", None)
        self.env.pop("DBUS_SYSTEM_BUS_ADDRESS", None)
        self.env["XDG_DATA_DIRS"] = os.environ.get("XDG_DATA_DIRS") or "/usr/local/share:/usr/share"
        self.env["XDG_CONFIG_DIRS"] = os.environ.get("XDG_CONFIG_DIRS") or "/etc/xdg"
        self.env["XDG_STATE_HOME"] = os.path.join(self.home, ".local/state")
        os.makedirs(self.env["XDG_STATE_HOME"])
        self.env["XDG_SESSION_TYPE"] = "wayland"
        # /tmp before the session: what the compositor's X server leaves
        # there is the session's to remove.
        self.tmp_before = set(os.listdir("/tmp"))
        self.buses = []
        self.system_bus_address = None
        self.compositor = None
        self.compositor_log = None

    def bus(self, address):
        connection = Bus(address)
        self.buses.append(connection)
        return connection

    # The buses

    def start_system_bus(self):
        """A private bus that the daemons take for the system bus."""
        path = os.path.join(self.dir, "system-bus")
        config = os.path.join(self.dir, "system-bus.conf")
        with open(config, "w") as out:
            out.write(BUS_CONFIG % path)
        daemon = self.spawn(["dbus-daemon", "--config-file=" + config, "--nofork", "--print-address=1"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.system_bus_address = self.read_line(daemon, daemon.stdout, "system bus address")
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = self.system_bus_address
        self.system_bus = self.bus(self.system_bus_address)

    def start_buses(self):
        self.start_system_bus()
        self.start_session_bus()
        self.session_bus = self.bus(self.env["DBUS_SESSION_BUS_ADDRESS"])
        self.start_accessibility_bus()

    # The compositors

    def start_compositor(self, args, env, ready, what):
        if not shutil.which(args[0]):
            raise CompositorUnavailable("%s is not installed" % args[0])
        for attempt in range(1, COMPOSITOR_ATTEMPTS + 1):
            self.compositor_log = self.log_file("compositor.log" if attempt == 1 else "compositor-%d.log" % attempt)
            with open(self.compositor_log, "w") as log:
                self.compositor = self.spawn(args, env=dict(self.env, **env), stdout=log, stderr=subprocess.STDOUT)
            hung = HungForkWatch(self.compositor.pid)

            def up():
                if self.compositor.poll() is not None:
                    raise CompositorUnavailable("%s ended at start-up (status %s): %s"
                                                % (what, self.compositor.returncode,
                                                   self.log_tail(self.compositor_log, 1) or "it said nothing"))
                return ready() or hung.found()
            try:
                value = wait_for(what + " to be ready", up, deadline=60.0)
            except AssertionError as timeout:
                raise AssertionError("%s; its last lines:\n%s" % (timeout, self.log_tail(self.compositor_log)))
            if not isinstance(value, HungFork):
                return
            # The compositor and its hung child are one process group.
            sys.stderr.write("%s waits for a fork of its own that hangs before it runs a program (process %d, "
                             "attempt %d of %d); it is started again.\n" % (what, value.pid, attempt,
                                                                              COMPOSITOR_ATTEMPTS))
            os.killpg(self.compositor.pid, signal.SIGKILL)
            self.compositor.wait()
            wait_for("the hung fork to end", lambda: zombie(value.pid))
        raise AssertionError("%s hung in a fork of its own at each of %d starts" % (what, COMPOSITOR_ATTEMPTS))

    def log_tail(self, path, lines=30):
        try:
            with open(path, errors="replace") as log:
                return "\n".join(log.read().splitlines()[-lines:])
        except FileNotFoundError:
            return ""

    def update_activation_environment(self, names):
        """What a session manager does once the compositor runs: services
        the session bus starts from now on get these variables."""
        self.session_bus.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                              "UpdateActivationEnvironment",
                              GLib.Variant("(a{ss})", ({name: self.env[name] for name in names},)))

    def start_gnome_shell(self):
        """GNOME Shell headless on a virtual monitor, with Eval open to the
        test (--unsafe-mode); ready when org.gnome.Shell answers. Without
        an X server (--no-x11): GNOME Settings and the host are Wayland
        clients. (With its X server, the shell now and then stalled at
        start-up before that server said a word.)"""
        self.env.update({"XDG_CURRENT_DESKTOP": "GNOME", "XDG_SESSION_DESKTOP": "gnome", "DESKTOP_SESSION": "gnome",
                         "WAYLAND_DISPLAY": "wayland-e2e"})
        self.start_buses()

        def shell_version():
            try:
                return self.session_bus.get("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell",
                                            "ShellVersion")
            except GLib.Error:
                return None
        self.start_compositor(
            ["gnome-shell", "--headless", "--wayland", "--no-x11", "--virtual-monitor", "1280x800", "--unsafe-mode",
             "--wayland-display", self.env["WAYLAND_DISPLAY"]],
            {}, shell_version, "GNOME Shell")
        self.shell_version = shell_version()
        self.update_activation_environment(["WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE"])

    def start_kwin(self):
        """KWin headless on a virtual output (no X server). Debian gives
        kwin_wayland the file capability cap_sys_resource, which a
        container's bounding set may lack ("Operation not permitted" at
        exec): the session runs a copy of it, which has none."""
        self.env.update({"XDG_CURRENT_DESKTOP": "KDE", "KDE_FULL_SESSION": "true", "KDE_SESSION_VERSION": "5",
                         "XDG_SESSION_DESKTOP": "KDE", "DESKTOP_SESSION": "plasmawayland",
                         "WAYLAND_DISPLAY": "wayland-e2e"})
        installed = shutil.which("kwin_wayland")
        if not installed:
            raise CompositorUnavailable("kwin_wayland is not installed")
        self.start_buses()
        kwin = os.path.join(self.dir, "kwin_wayland")
        shutil.copy(installed, kwin)
        self.start_compositor(
            [kwin, "--virtual", "--no-lockscreen", "--no-global-shortcuts", "--socket", self.env["WAYLAND_DISPLAY"],
             "--width", "1280", "--height", "800"],
            # What KWin's scripts print() lands in its log.
            {"QT_LOGGING_RULES": "js.debug=true"},
            lambda: self.session_bus.has_owner("org.kde.KWin"), "KWin")
        self.update_activation_environment(["WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE",
                                            "KDE_FULL_SESSION", "KDE_SESSION_VERSION"])
        self.kwin_queries = 0

    def kwin_windows(self):
        """The captions of the windows KWin manages, as a KWin script
        sees them; it prints them into KWin's log between two marks."""
        self.kwin_queries += 1
        mark = "vestra-e2e-%d" % self.kwin_queries
        script = os.path.join(self.dir, mark + ".js")
        with open(script, "w") as out:
            out.write("var captions = workspace.clientList().map(function (c) { return c.caption; });\n"
                      "print('%s ' + JSON.stringify(captions));\n" % mark)
        kwin = ("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting")
        number = self.session_bus.call(*kwin, "loadScript", GLib.Variant("(ss)", (script, mark)), "(i)")[0]
        try:
            self.session_bus.call("org.kde.KWin", "/%d" % number, "org.kde.kwin.Script", "run")

            def printed():
                with open(self.compositor_log, errors="replace") as log:
                    for line in log:
                        if mark + " " in line:
                            return [json.loads(line.split(mark + " ", 1)[1])]
                return None
            return wait_for("KWin's script to print the windows", printed)[0]
        finally:
            self.session_bus.call(*kwin, "unloadScript", GLib.Variant("(s)", (mark,)), "(b)")
            os.remove(script)

    def shell_eval(self, code):
        """What GNOME Shell's own JavaScript says: the value of code, as JSON."""
        ok, result = self.session_bus.call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                                           GLib.Variant("(s)", (code,)), "(bs)")
        if not ok:
            raise AssertionError("GNOME Shell could not evaluate %r: %s" % (code, result))
        return json.loads(result) if result else None

    # System daemons

    def start_network_manager(self):
        """NetworkManager on the private system bus, in network and mount
        namespaces of its own: it sees no device of the machine (only its
        own loopback) and keeps its state on memory file systems there.
        False when this machine cannot make the namespaces."""
        config = os.path.join(self.dir, "NetworkManager.conf")
        with open(config, "w") as out:
            out.write("[main]\nplugins=keyfile\nauth-polkit=false\ndns=none\nrc-manager=unmanaged\n"
                      "hostname-mode=none\n[logging]\nbackend=debug\nlevel=INFO\n")
        script = ("set -e; for folder in /run /var/lib/NetworkManager /etc/NetworkManager/system-connections; do "
                  "mount -t tmpfs tmpfs \"$folder\"; done; exec /usr/sbin/NetworkManager --no-daemon --config=\"$1\"")
        if not os.path.exists("/usr/sbin/NetworkManager") or not shutil.which("unshare"):
            return False
        for folder in ("/var/lib/NetworkManager", "/etc/NetworkManager/system-connections"):
            if not os.path.isdir(folder):
                return False
        log = self.log_file("NetworkManager.log")
        with open(log, "w") as out:
            manager = self.spawn(["unshare", "--mount", "--net", "--propagation", "private", "sh", "-c", script,
                                  "NetworkManager", config], stdout=out, stderr=subprocess.STDOUT)

        # It takes its name on the bus before it has its objects there: up
        # once its manager object answers. (It never says that it has
        # finished starting here: without udev its devices do not settle.)
        def up():
            if manager.poll() is not None:
                return "ended"
            try:
                self.system_bus.get("org.freedesktop.NetworkManager", "/org/freedesktop/NetworkManager",
                                    "org.freedesktop.NetworkManager", "State")
            except GLib.Error:
                return False
            return "running"
        if wait_for("NetworkManager", up) == "ended":
            sys.stderr.write("NetworkManager could not start here (status %s):\n%s\n"
                             % (manager.returncode, self.log_tail(log)))
            return False
        return True

    # The reference host

    def host(self, program, *sentences):
        """Runs plugin-host --backend system --say SENTENCE... in the
        session; returns ([reply, ...], log text)."""
        host_env = dict(self.env)
        host_env.pop("AT_SPI_BUS_ADDRESS", None)
        log = self.log_file("plugin-host.%d.log" % len(self.logs))
        with open(log, "w") as err:
            done = subprocess.run([program, "--backend", "system", "--say"] + list(sentences), env=host_env,
                                  stdout=subprocess.PIPE, stderr=err, stdin=subprocess.DEVNULL,
                                  timeout=HOST_SECONDS, universal_newlines=True)
        with open(log, errors="replace") as err:
            text = err.read()
        if done.returncode != 0:
            raise AssertionError("plugin-host ended with status %d:\n%s" % (done.returncode, text))
        replies = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
        if len(replies) != len(sentences):
            raise AssertionError("plugin-host wrote %d replies for %d sentences:\n%s\n%s"
                                 % (len(replies), len(sentences), done.stdout, text))
        return replies, text

    # Ending it all

    def own_processes(self):
        """Processes of this session that are still there, also those the
        buses or the compositor started: their environment names the
        session's runtime folder."""
        marker = ("XDG_RUNTIME_DIR=" + self.dir).encode()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open("/proc/%s/environ" % entry, "rb") as environ:
                    if marker in environ.read().split(b"\0"):
                        found.append(int(entry))
            except OSError:
                pass
        return found

    def stop(self):
        if not os.path.isdir(self.dir):
            return
        for bus in self.buses:
            try:
                bus.close()
            except GLib.Error:
                pass
        self.buses = []
        ours = self.own_processes()
        leftovers = list(ours)
        for pid in leftovers:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        end = time.monotonic() + a11ysession.DEADLINE_SECONDS
        while leftovers and time.monotonic() < end:
            leftovers = [pid for pid in leftovers if os.path.exists("/proc/%d" % pid) and not zombie(pid)]
            time.sleep(a11ysession.POLL_SECONDS)
        for pid in leftovers:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        a11ysession.Session.stop(self)
        # What the compositor's X server left in /tmp: the lock files that
        # name one of the session's processes, and their sockets.
        ours.extend(process.pid for process in self.processes)
        for name in set(os.listdir("/tmp")) - self.tmp_before:
            match = re.fullmatch(r"\.X(\d+)-lock", name)
            if not match:
                continue
            try:
                with open(os.path.join("/tmp", name)) as lock:
                    owner = int(lock.read().strip() or 0)
            except (OSError, ValueError):
                continue
            if owner in ours:
                for path in (os.path.join("/tmp", name), "/tmp/.X11-unix/X" + match.group(1)):
                    try:
                        os.remove(path)
                    except OSError:
                        pass


def zombie(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True


def children(parent):
    """The processes whose parent is parent."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                if int(stat.read().rsplit(")", 1)[1].split()[1]) == parent:
                    found.append(int(entry))
        except (OSError, ValueError, IndexError):
            pass
    return found


def process_name(pid):
    """The name the kernel gives a process (15 characters at most)."""
    try:
        with open("/proc/%d/comm" % pid) as comm:
            return comm.read().strip()
    except OSError:
        return None
