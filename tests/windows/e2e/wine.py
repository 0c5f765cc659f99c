"""The Windows build under Wine for the end-to-end tests: one fresh Wine
prefix for the whole run, on a desktop of its own (Xvfb and openbox);
programs started in a locale and at a resolution of the test's choosing; and
their windows read through window_probe, a Win32 program that reads them as
a test tool would."""

import atexit
import contextlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
from desktop import Desktop  # noqa: E402

EXE = os.environ["LORVANE_EXE"]
WINDOW_PROBE = os.environ["LORVANE_WINDOW_PROBE"]
CLIPBOARD_HOLDER = os.environ["LORVANE_CLIPBOARD_HOLDER"]
CLIPBOARD_OWNER = os.environ["LORVANE_CLIPBOARD_OWNER"]

# Debian keeps Wine's 64-bit loader and its server in Wine's own folder.
WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"

# The locales the tests run programs in, and the ANSI code page Wine gives each.
CODE_PAGES = {"en_US.UTF-8": 1252, "ru_RU.UTF-8": 1251, "zh_CN.UTF-8": 936}
RESOLUTIONS = (96, 192)

STARTUP_TIMEOUT = 30

MAIN_WINDOW_CLASS = "TfmMain"
MAIN_WINDOW_TITLE = "Lorvane"
# The application title: the executable's name before its first full stop,
# all but its first character in lower case.
TITLE = os.path.basename(EXE).split(".")[0]
TITLE = TITLE[:1] + TITLE[1:].lower()
# The class of the system's message boxes.
MESSAGE_BOX_CLASS = "#32770"
# The class of the window through which Wine brings X programs' copies over.
WINE_CLIPBOARD_MANAGER = "__wine_clipboard_manager"


class Wine:
    """A fresh Wine prefix in a temporary folder, for programs shown on
    `desktop`. Its wineserver runs from the start until close(), so that each
    program starts in a fraction of a second."""

    def __init__(self, desktop):
        self.desktop = desktop
        self.prefix = tempfile.mkdtemp(prefix="lorvane-wine-")
        # No Mono or Gecko, which nothing here needs and Wine would offer to
        # fetch; no menu entries on the host for what an installer makes.
        self.env = dict(desktop.env, WINEPREFIX=self.prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        started = time.monotonic()
        subprocess.run([WINESERVER, "--persistent"], env=self.env, check=True, timeout=30)
        # Not captured: the services it leaves running would hold the output open.
        subprocess.run([WINE, "wineboot", "--init"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True, timeout=120)
        self.boot_seconds = time.monotonic() - started
        print("Wine prefix made in %.1f s" % self.boot_seconds, file=sys.stderr)

    def close(self):
        subprocess.run([WINESERVER, "--kill"], env=self.env, timeout=30)
        subprocess.run([WINESERVER, "--wait"], env=self.env, timeout=30)
        shutil.rmtree(self.prefix, ignore_errors=True)

    def program_env(self, locale):
        return dict(self.env, LANG=locale, LC_ALL=locale)

    def start(self, program, *args, locale="en_US.UTF-8"):
        """Starts a Windows program; its exit code is that of the process returned."""
        return subprocess.Popen([WINE, program, *args], env=self.program_env(locale),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def run(self, program, *args, locale="en_US.UTF-8", check=True, timeout=60):
        return subprocess.run([WINE, program, *args], env=self.program_env(locale), capture_output=True, text=True,
                              check=check, timeout=timeout)

    def probe(self, *args, locale="en_US.UTF-8"):
        """What window_probe reads, or None when it finds nothing there."""
        result = self.run(WINDOW_PROBE, *args, locale=locale, check=False)
        if result.returncode == 1:
            return None
        if result.returncode != 0:
            raise AssertionError("window_probe %s: exit code %d, %s" % (args, result.returncode, result.stderr))
        return json.loads(result.stdout)

    def set_resolution(self, dpi):
        """The resolution that programs started from now on are told the screen has."""
        self.run("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi),
                 "/f")

    def registry_values(self, key):
        """The values of a registry key by name, as text; empty when there is no such key."""
        result = self.run("reg", "query", key, check=False)
        values = {}
        for line in result.stdout.splitlines():
            fields = line.strip().split("    ")
            if len(fields) == 3 and fields[1].startswith("REG_"):
                values[fields[0]] = fields[2]
        return values

    def windows_path(self, path):
        """The host path of a path on the prefix's drive C:."""
        return os.path.join(self.prefix, "drive_c", *path[3:].split("\\"))

    def main_window(self):
        return self.probe("window", MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE)

    @contextlib.contextmanager
    def clipboard_held_open(self, text=None):
        """Another Win32 program holds the clipboard open while the block
        runs; given `text`, it puts that on the clipboard first, and the
        block gets a function that has it change the clipboard while it
        holds it."""
        holder = subprocess.Popen([WINE, CLIPBOARD_HOLDER, *(("change", text) if text else ())],
                                  env=self.program_env("en_US.UTF-8"), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL)

        def change():
            holder.stdin.write(b"change\n")
            holder.stdin.flush()
            if holder.stdout.readline().strip() != b"changed":
                raise AssertionError("the other program did not change the clipboard")

        try:
            if holder.stdout.readline().strip() != b"open":
                raise AssertionError("the other program could not open the clipboard")
            yield change
        finally:
            holder.stdin.close()
            holder.wait(timeout=30)
            holder.stdout.close()


    def clipboard(self):
        """Who owns the clipboard and who holds it open, read without opening it."""
        clipboard = self.probe("clipboard")
        if clipboard is None:
            raise AssertionError("window_probe could not read the clipboard")
        return clipboard

    def copy(self, data):
        """Another program (xclip) takes the clipboard with `data`, once Wine
        has brought the copy over to the Windows clipboard. Wine's clipboard
        manager takes it over from a Windows owner a moment after the copy,
        holding it open meanwhile; a paste then would find it held."""
        before = self.clipboard()["sequence"]
        self.desktop.copy(data)

        def landed():
            clipboard = self.clipboard()
            return (clipboard["ownerClass"] == WINE_CLIPBOARD_MANAGER and not clipboard["openWindow"]
                    and clipboard["text"] and clipboard["sequence"] != before)

        self.desktop.wait_for(landed, "the copy to reach the Windows clipboard", 15)

    def clipboard_owner(self, *args):
        """Another Win32 program that owns the clipboard as clipboard_owner
        ARGS does, once it has taken it; its standard output is the
        process's."""
        owner = subprocess.Popen([WINE, CLIPBOARD_OWNER, *args], env=self.program_env("en_US.UTF-8"),
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        if owner.stdout.readline().strip() != b"ready":
            end(owner)
            raise AssertionError("the other program could not take the clipboard")
        return owner


def end(process):
    """Ends a program started under Wine, if it has not ended."""
    if process.poll() is None:
        process.kill()
    process.wait(timeout=30)
    if process.stdout:
        process.stdout.close()


def activate(desktop, window, followed=None):
    """Makes the X window the active one, as a click on it does. The request
    is repeated until it is followed (until `followed()` holds, if given):
    openbox passes over one that comes while a Wine window is still taking
    the focus after a box has closed."""
    def active():
        # No window is active for a moment while the focus moves.
        found = desktop.run("xdotool", "getactivewindow", check=False)
        return found.returncode == 0 and int(found.stdout) == window

    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        desktop.run("xdotool", "windowactivate", str(window))
        try:
            desktop.wait_for(followed or active, "window %d to be active" % window, 1)
            return
        except AssertionError:
            continue
    raise AssertionError("window %d did not become active" % window)


def named_controls(window):
    """The main window's controls as read by window_probe, by their names in TfmMain."""
    controls = window["controls"]

    def find(class_name, text=None, parent=None):
        [found] = [c for c in controls if c["class"] == class_name and (text is None or c["text"] == text)
                   and (parent is None or c["parent"] == parent)]
        return found

    named = {
        "Memo1": find("Edit", parent=window["handle"]),
        "PageControl1": find("SysTabControl32"),
        "TabSheet1": find("TTabSheet", "Raw"),
        "TabSheet2": find("TTabSheet", "UTF8 Decode"),
        "Panel1": find("TPanel"),
        "CheckBox1": find("Button", "Always On Top"),
        "CheckBox2": find("Button", "Auto Convert"),
        "SpeedButton1": find("TSpeedButton", "Paste && Convert"),
        "SpeedButton2": find("TSpeedButton", "?"),
    }
    named["Memo3"] = find("Edit", parent=named["TabSheet1"]["handle"])
    named["Memo2"] = find("Edit", parent=named["TabSheet2"]["handle"])
    return named


def client_bounds(window, control):
    """A control's left, top, width and height in the main window's client area."""
    x, y = window["clientOrigin"]
    left, top, right, bottom = control["rect"]
    return left - x, top - y, right - left, bottom - top


def centre(control):
    left, top, right, bottom = control["rect"]
    return (left + right) // 2, (top + bottom) // 2


class Lorvane:
    """Lorvane.exe started under Wine with `args` in `locale` at `dpi`, its main window shown."""

    def __init__(self, wine, locale="en_US.UTF-8", dpi=96, executable=EXE, args=()):
        self.wine = wine
        wine.set_resolution(dpi)
        self.process = wine.start(executable, *args, locale=locale)
        # A busy machine may take seconds to start a program under Wine.
        wine.desktop.wait_for(lambda: self.read() is not None, "the main window", STARTUP_TIMEOUT)
        wine.desktop.wait_for(lambda: self.x_windows(), "the main window's X window to map", STARTUP_TIMEOUT)

    def read(self):
        """The main window and its controls, as the Windows interfaces give them."""
        return self.wine.main_window()

    def controls(self):
        return named_controls(self.read())

    def text(self, name):
        return self.controls()[name]["text"]

    def wait_for_text(self, name, text, what, timeout=10):
        self.wine.desktop.wait_for(lambda: self.text(name) == text, what, timeout)

    def click(self, name):
        """A click with the mouse on the control, as a user clicks it."""
        self.wine.desktop.run("xdotool", "mousemove", *map(str, centre(self.controls()[name])), "click", "1")

    def activate(self):
        """Switches to the program, as a click on its window does."""
        activate(self.wine.desktop, self.x_windows()[0])

    def message_box(self, title):
        """The message box captioned `title`, or None."""
        return self.wine.probe("window", MESSAGE_BOX_CLASS, title)

    def shown_message_box(self, title, what, timeout=10):
        """The message box captioned `title`, once it is shown on the screen."""
        desktop = self.wine.desktop
        desktop.wait_for(lambda: self.message_box(title) and desktop.visible_windows("^%s$" % title), what, timeout)
        return self.message_box(title)

    def close_message_box(self, box):
        """Clicks the box's OK button, as a user closes it, and again where
        the first click came while the box was still being set up."""
        title = box["text"]
        for _ in range(3):
            [ok] = [c for c in box["controls"] if c["class"] == "Button"]
            self.wine.desktop.run("xdotool", "mousemove", *map(str, centre(ok)), "click", "1")
            try:
                self.wine.desktop.wait_for(lambda: self.message_box(title) is None, "the box to close", 3)
                return
            except AssertionError:
                box = self.message_box(title) or box
        raise AssertionError("the box %r did not close" % title)

    @contextlib.contextmanager
    def watched(self):
        """window_probe watching the main window while the block runs; the
        block gets a function that looks at once: whether the window is
        enabled, who holds the clipboard open, whether the window paints."""
        watcher = subprocess.Popen([WINE, WINDOW_PROBE, "watch", MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE],
                                   env=self.wine.program_env("en_US.UTF-8"), stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)

        def look():
            watcher.stdin.write(b"\n")
            watcher.stdin.flush()
            return json.loads(watcher.stdout.readline())

        try:
            if watcher.stdout.readline().strip() != b"ready":
                raise AssertionError("window_probe found no window to watch")
            yield look
        finally:
            watcher.stdin.close()
            end(watcher)

    def x_windows(self):
        """The main window's mapped X windows, which Wine names by its caption."""
        return self.wine.desktop.visible_windows("^%s$" % MAIN_WINDOW_TITLE)

    def close(self):
        """Closes the main window as the window manager's close button does, and gives the exit code."""
        for window in self.x_windows():
            self.wine.desktop.run("wmctrl", "-i", "-c", hex(window))
        return self.process.wait(timeout=30)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


_wine = None
_failure = None


def session():
    """The run's Wine prefix on its desktop, made at the first call and
    removed when the tests end. When making it fails, every test fails with
    that error rather than trying again."""
    global _wine, _failure
    if _failure:
        raise AssertionError("no Wine prefix for this run") from _failure
    if _wine is None:
        # Wide and high enough for the window at 192 dpi at its stored place.
        desktop = Desktop("openbox", screen="1920x1080x24")
        try:
            _wine = Wine(desktop)
        except BaseException as failure:
            _failure = failure
            desktop.close()
            raise
        atexit.register(_end_session, _wine)
    return _wine


def _end_session(wine):
    wine.close()
    wine.desktop.close()
