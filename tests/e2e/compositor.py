"""A Wayland desktop for the end-to-end tests: a compositor (mutter or KWin)
nested in an Xvfb display of its own, with its XWayland, a private runtime
directory and session bus, and the accessibility bus through which the tests
read what Lorvane's boxes show without touching the clipboard."""

import glob
import json
import os
import shutil
import subprocess
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# python3-gi serves Debian's own interpreter, which need not be the one
# running the tests.
DEBIAN_PYTHON = "/usr/bin/python3"
OUTER_SIZE = (1600, 1000)
OUTPUT_SIZE = (1280, 800)
# Outside the nested output, on the Xvfb display that holds it.
OFF_OUTPUT = (1500, 950)


def geometry(xwininfo_output):
    """(x, y, width, height) of the window that xwininfo described."""
    value = {line.split(":")[0].strip(): line.split(":")[1].strip()
             for line in xwininfo_output.decode().splitlines() if ":" in line}
    return (int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"]),
            int(value["Width"]), int(value["Height"]))


def wait_for(condition, what, timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


class NestedCompositor:
    """kind is "mutter" or "kwin"."""

    def __init__(self, kind):
        self.kind = kind
        self.processes = []
        self.hold = None
        self.folder = tempfile.TemporaryDirectory()
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    def _start(self):
        runtime_dir = os.path.join(self.folder.name, "runtime")
        os.mkdir(runtime_dir, 0o700)
        self.outer_display = self._start_xvfb()
        base = {k: v for k, v in os.environ.items()
                if not k.startswith(("WAYLAND_", "QT_", "XDG_", "DBUS_")) and k not in ("DISPLAY", "XAUTHORITY")}
        base.update(XDG_RUNTIME_DIR=runtime_dir, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        # The services the bus starts (the accessibility bus among them) keep
        # their sockets in the private runtime directory.
        base["DBUS_SESSION_BUS_ADDRESS"] = self._start_session_bus(base)
        self.outer_env = dict(base, DISPLAY=self.outer_display)
        socket = "lorvane-wayland"
        started = os.path.join(self.folder.name, "started")
        # The compositor starts this once its XWayland is up, with that
        # display in its environment; it then waits on a pipe that ends when
        # these tests let go of it.
        child = os.path.join(self.folder.name, "child.sh")
        hold = os.path.join(self.folder.name, "hold")
        os.mkfifo(hold)
        self.hold = os.open(hold, os.O_RDWR)
        with open(child, "w") as script:
            script.write('#!/bin/sh\necho "$DISPLAY" > "%s.part" && mv "%s.part" "%s"\nexec cat "%s" > /dev/null\n'
                         % (started, started, started, hold))
        os.chmod(child, 0o755)
        if self.kind == "mutter":
            command = ["mutter", "--nested", "--wayland", "--wayland-display", socket, "--", child]
            env = dict(self.outer_env, MUTTER_DEBUG_DUMMY_MODE_SPECS="%dx%d" % OUTPUT_SIZE)
        else:
            # A copy drops the binary's file capability, which a container
            # does not let it take.
            kwin = os.path.join(self.folder.name, "kwin_wayland")
            shutil.copy(shutil.which("kwin_wayland"), kwin)
            command = [kwin, "--x11-display", self.outer_display, "--xwayland", "--socket", socket,
                       "--width", str(OUTPUT_SIZE[0]), "--height", str(OUTPUT_SIZE[1]), child]
            env = self.outer_env
        self._spawn(command, env=env)
        wait_for(lambda: os.path.exists(started), self.kind + " and its XWayland")
        with open(started) as display:
            xwayland_display = display.read().strip()
        self.env = dict(base, WAYLAND_DISPLAY=socket, DISPLAY=xwayland_display,
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        auth = glob.glob(os.path.join(runtime_dir, ".mutter-Xwaylandauth.*"))
        if auth:
            self.env["XAUTHORITY"] = auth[0]
        self._enable_accessibility()
        self.output_origin = self._output_origin()
        self.run_outer("xdotool", "mousemove", *map(str, OFF_OUTPUT))

    def _spawn(self, command, **kwargs):
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % OUTER_SIZE,
                     "-nolisten", "tcp"], pass_fds=[write_end])
        os.close(write_end)
        with os.fdopen(read_end) as display:
            return ":" + display.readline().strip()

    def _start_session_bus(self, env):
        read_end, write_end = os.pipe()
        self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write_end],
                    pass_fds=[write_end], env=env)
        os.close(write_end)
        with os.fdopen(read_end) as address:
            return address.readline().strip()

    def _enable_accessibility(self):
        self.run_outer("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                       "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                       "variant:boolean:true")

    def _output_origin(self):
        """Where the nested output lies on the outer display."""
        tree = self.run_outer("xwininfo", "-root", "-children").stdout.decode()
        window = next(line.split()[0] for line in tree.splitlines() if line.strip().startswith("0x"))
        return geometry(self.run_outer("xwininfo", "-id", window).stdout)[:2]

    def close(self):
        for process in reversed(self.processes):
            process.kill()
            process.wait()
        if self.hold is not None:
            os.close(self.hold)
        self.folder.cleanup()

    def run(self, *args, check=True, input=None, env=None):
        return subprocess.run(args, env=env or self.env, input=input, capture_output=True, check=check, timeout=30)

    def run_outer(self, *args, input=None):
        return self.run(*args, env=self.outer_env, input=input)

    def spawn(self, *args, **env):
        return self._spawn(list(args), env=dict(self.env, **env))

    def click(self, x, y):
        """A click at (x, y) of the nested output. The compositor learns where
        the pointer is only when it enters its window."""
        ox, oy = self.output_origin
        self.run_outer("xdotool", "mousemove", *map(str, OFF_OUTPUT), "sleep", "0.1",
                       "mousemove", str(ox + x), str(oy + y), "sleep", "0.1", "click", "1")

    def copy_in_wayland_client(self, data: bytes):
        # wl-copy stays behind to serve the selection.
        subprocess.run(["wl-copy"], env=self.env, input=data, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True, timeout=30)

    def copy_in_x_client(self, data: bytes):
        # So does xclip.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], env=self.env, input=data,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=30)

    def x_windows(self, name):
        found = self.run("xdotool", "search", "--onlyvisible", "--name", name, check=False)
        return [int(w) for w in found.stdout.split()]

    def stacking(self):
        """The X windows from bottom to top, as the compositor stacks them."""
        listing = self.run("xprop", "-root", "_NET_CLIENT_LIST_STACKING").stdout.decode()
        return [int(w, 16) for w in listing.split("#")[1].split(",")] if "#" in listing else []

    def accessible(self, pid, *request):
        """What the accessibility bus tells of the boxes and check boxes of
        process pid: see accessible.py."""
        result = subprocess.run([DEBIAN_PYTHON, os.path.join(HERE, "accessible.py"), str(pid), *request],
                                env=self.env, capture_output=True, timeout=30)
        return json.loads(result.stdout) if result.returncode == 0 else None

    def picture(self, path):
        """Saves what the nested output shows, once two looks agree."""
        looks = []

        def settled():
            looks.append(self.run_outer("import", "-window", "root", "-depth", "8", "rgb:-").stdout)
            return len(looks) > 1 and looks[-1] == looks[-2]

        wait_for(settled, "the output to settle")
        self.run_outer("convert", "-size", "%dx%d" % OUTER_SIZE, "-depth", "8", "rgb:-",
                       "-crop", "%dx%d+%d+%d" % (*OUTPUT_SIZE, *self.output_origin), "+repage", path, input=looks[-1])

    def changed_area(self, before, after):
        """The rectangle (x, y, width, height) of the output in which two
        pictures differ."""
        # The background's dithering changes wherever the compositor redraws.
        trimmed = self.run_outer("convert", before, after, "+repage", "-compose", "difference", "-composite",
                                 "-colorspace", "gray", "-threshold", "10%", "-trim", "info:-").stdout.decode()
        size, offset = trimmed.split()[2], trimmed.split()[3]
        width, height = (int(v) for v in size.split("x"))
        x, y = (int(v) for v in offset.split("+")[1:3])
        return x, y, width, height

    def x_client_area(self, window):
        """Where an X window's client area lies on the output."""
        return geometry(self.run("xwininfo", "-id", str(window)).stdout)
