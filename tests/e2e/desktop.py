"""A desktop for the end-to-end tests: an X server with a window manager,
the real lorvane binary on it, and the tools a user's actions go through
(xdotool, xclip, xprop, wmctrl)."""

import os
import subprocess
import time
import unittest

# The Linux build's programs; the Windows build's tests use this module's
# Desktop alone and have neither.
LORVANE = os.environ.get("LORVANE")
CLIPBOARD_OWNER = os.environ.get("LORVANE_CLIPBOARD_OWNER")

# Client coordinates of the controls at the stored size.
MEMO1 = (100, 40)
MEMO3 = (171, 156)
UTF8_TAB = (75, 101)
# The bar's controls are placed from the client area's bottom edge (a
# negative y), since the frame a window manager draws changes the client's
# height.
ALWAYS_ON_TOP = (14, -13)
PASTE_BUTTON = (270, -13)
ABOUT_BUTTON = (330, -13)


def client_point(point, client_height):
    """A point of the client area; a negative y counts up from its bottom edge."""
    x, y = point
    return x, y + client_height if y < 0 else y


# The window managers a desktop can run: the command, and whether it needs
# a D-Bus session bus of its own.
WINDOW_MANAGERS = {
    "openbox": (["openbox"], False),
    # Draws no side borders: its frame is a title bar alone.
    "metacity": (["metacity"], True),
}


class Desktop:
    """An Xvfb display of its own with a window manager on it (openbox unless
    told otherwise, none for None), its screen at `dpi` if given: Qt reads
    the resolution from the display's Xft.dpi resource."""

    def __init__(self, window_manager="openbox", dpi=None, screen="1280x1024x24"):
        read_end, write_end = os.pipe()
        # -noreset: the resources set below outlive the client that sets them,
        # and the server does not start afresh when its first client (the
        # window manager probe below) leaves, which a client connecting then
        # would not survive.
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as display:
            self.display = ":" + display.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.display, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.env.pop("QT_QPA_PLATFORM", None)
        self.bus = self.window_manager = None
        if dpi:
            self.set_dpi(dpi)
        if window_manager:
            command, needs_bus = WINDOW_MANAGERS[window_manager]
            if needs_bus:
                self.start_session_bus()
            self.window_manager = subprocess.Popen(command, env=self.env, stderr=subprocess.DEVNULL)
            try:
                self.wait_for(lambda: self.run("wmctrl", "-m", check=False).returncode == 0, "window manager")
            except AssertionError:
                # Left running, they would hold the test's output open.
                self.close()
                raise

    def set_dpi(self, dpi):
        """The resolution that programs started from now on read."""
        self.run("xrdb", "-nocpp", "-merge", input=b"Xft.dpi: %d\n" % dpi)

    def start_session_bus(self):
        """A D-Bus session bus of this desktop's own, for every program on it;
        no accessibility bus is started on it."""
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"], env=self.env,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        address = self.bus.stdout.readline().decode().strip()
        self.bus.stdout.close()
        self.env.update(DBUS_SESSION_BUS_ADDRESS=address, NO_AT_BRIDGE="1")

    def close(self):
        for process in (self.window_manager, self.bus, self.xvfb):
            if process:
                process.kill()
                process.wait()

    def run(self, *args, check=True, input=None, env=None):
        return subprocess.run(args, env=env or self.env, input=input, capture_output=True, check=check, timeout=30)

    def output(self, *args):
        return self.run(*args).stdout.decode()

    @staticmethod
    def wait_for(condition, what, timeout=10.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.05)
        raise AssertionError("timed out waiting for " + what)

    def copy(self, data: bytes):
        """Another program (xclip) takes the clipboard with `data`."""
        # xclip stays behind to serve the selection, holding on to its output.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], env=self.env, input=data,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=30)

    def clipboard(self) -> bytes:
        return self.run("xclip", "-selection", "clipboard", "-o", check=False).stdout

    def active_window(self):
        return int(self.output("xdotool", "getactivewindow").strip())

    def stacking(self):
        """The managed windows, bottom to top."""
        listed = self.output("xprop", "-root", "_NET_CLIENT_LIST_STACKING").split("#")[1]
        return [int(w, 16) for w in listed.split(",")]

    def visible_windows(self, name):
        found = self.run("xdotool", "search", "--onlyvisible", "--name", name, check=False)
        return [int(w) for w in found.stdout.split()]

    def other_program(self):
        """Starts another program's window and makes it the active one."""
        process = subprocess.Popen(["xmessage", "-geometry", "300x200+40+40", "another program"], env=self.env)
        self.wait_for(lambda: self.visible_windows("^xmessage$"), "the other program's window")
        window = self.visible_windows("^xmessage$")[0]
        self.run("xdotool", "windowactivate", "--sync", str(window))
        # Qt reports a program inactive only once the focus has stayed away
        # for a moment, so a quick switch back is no activation.
        time.sleep(0.6)
        return process, window


class Lorvane:
    def __init__(self, desktop, locale="C.UTF-8", executable=LORVANE, args=(), env=None, outer_size=(351, 250)):
        """Starts lorvane and waits for its window to take `outer_size`; None waits for the window alone."""
        self.desktop = desktop
        env = dict(desktop.env, LANG=locale, LC_ALL=locale, **(env or {}))
        self.process = subprocess.Popen([executable, *args], env=env, stderr=subprocess.DEVNULL)
        desktop.wait_for(lambda: desktop.visible_windows("^Lorvane$"), "the Lorvane window")
        self.window = desktop.visible_windows("^Lorvane$")[0]
        if outer_size:
            desktop.wait_for(lambda: self.frame()[2:] == outer_size, "the stored outer size %s" % (outer_size,))

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def prop(self, name):
        return self.desktop.output("xprop", "-id", str(self.window), name)

    def client(self):
        info = self.desktop.output("xwininfo", "-id", str(self.window))
        value = {line.split(":")[0].strip(): line.split(":")[1].strip() for line in info.splitlines() if ":" in line}
        return (int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"]),
                int(value["Width"]), int(value["Height"]))

    def frame_extents(self):
        """The frame's left, right, top and bottom as the window manager
        states them; None where nothing states them."""
        extents = self.prop("_NET_FRAME_EXTENTS")
        return tuple(int(v) for v in extents.split("=")[1].split(",")) if "=" in extents else None

    def frame(self):
        x, y, width, height = self.client()
        left, right, top, bottom = self.frame_extents() or (0, 0, 0, 0)
        return x - left, y - top, width + left + right, height + top + bottom

    def click(self, point):
        x, y = client_point(point, self.client()[3])
        self.desktop.run("xdotool", "mousemove", "--window", str(self.window), str(x), str(y), "click", "1")

    def activate(self):
        self.desktop.run("xdotool", "windowactivate", "--sync", str(self.window))

    def read_box(self, point):
        """What a text box shows, read as a user would: select all and copy."""
        self.activate()
        self.click(point)
        self.desktop.run("xdotool", "key", "ctrl+a", "ctrl+c")
        time.sleep(0.2)
        return self.desktop.clipboard()

    def read_input(self):
        return self.read_box(MEMO1)

    def read_view(self, utf8=False):
        if utf8:
            self.activate()
            self.click(UTF8_TAB)
        return self.read_box(MEMO3)

    def shows(self, expected: bytes, utf8=False, timeout=10.0):
        self.desktop.wait_for(lambda: self.read_view(utf8) == expected, "the view to show %r" % expected, timeout)

    def memory_peak_kb(self):
        with open("/proc/%d/status" % self.process.pid) as status:
            return next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))

    def error_boxes(self):
        """Open boxes (error or about) captioned with the title, "lorvane";
        the search ignores case."""
        return [w for w in self.desktop.visible_windows("^lorvane$") if w != self.window]

    def close_error_box(self):
        self.desktop.wait_for(self.error_boxes, "the error box", timeout=8)
        box = self.error_boxes()[0]
        assert self.desktop.output("xdotool", "getwindowname", str(box)).strip() == "lorvane"
        self.desktop.run("xdotool", "windowactivate", "--sync", str(box))
        self.desktop.run("xdotool", "key", "Return")
        self.desktop.wait_for(lambda: not self.error_boxes(), "the box to close")

    def click_always_on_top(self, ticked):
        self.activate()
        self.click(ALWAYS_ON_TOP)
        self.desktop.wait_for(lambda: ("_NET_WM_STATE_ABOVE" in self.prop("_NET_WM_STATE")) == ticked,
                              "the window's band")

    def picture(self):
        return self.desktop.run("import", "-window", str(self.window), "rgb:-").stdout

    def settled_picture(self):
        """The window's picture once two looks in a row agree."""
        pictures = [self.picture()]

        def settled():
            time.sleep(0.3)
            pictures.append(self.picture())
            return pictures[-1] == pictures[-2]

        self.desktop.wait_for(settled, "the window to settle")
        return pictures[-1]


class DesktopTestCase(unittest.TestCase):
    """Each test has a desktop of its own."""

    def setUp(self):
        self.desktop = Desktop()
        self.addCleanup(self.desktop.close)

    def start(self, **kwargs):
        lorvane = Lorvane(self.desktop, **kwargs)
        self.addCleanup(lorvane.close)
        return lorvane

    def other_program(self):
        process, window = self.desktop.other_program()
        self.addCleanup(process.kill)
        return window

    def clipboard_owner(self, *args):
        """Starts the misbehaving clipboard owner and waits until it owns the clipboard."""
        owner = subprocess.Popen([CLIPBOARD_OWNER, *args], env=self.desktop.env, stdout=subprocess.PIPE)
        self.addCleanup(owner.wait)
        self.addCleanup(owner.kill)
        self.assertEqual(owner.stdout.readline(), b"ready\n")
        return owner
