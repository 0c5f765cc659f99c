"""The Windows build under Wine for the end-to-end tests: one fresh Wine
prefix for the whole run, on a desktop of its own (Xvfb and openbox);
programs started in a locale and at a resolution of the test's choosing; and
their windows read through window_probe, a Win32 program that reads them as
a test tool would."""

import atexit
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

# Debian keeps Wine's 64-bit loader and its server in Wine's own folder.
WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"

# The locales the tests run programs in, and the ANSI code page Wine gives each.
CODE_PAGES = {"en_US.UTF-8": 1252, "ru_RU.UTF-8": 1251, "zh_CN.UTF-8": 936}
RESOLUTIONS = (96, 192)

STARTUP_TIMEOUT = 30

MAIN_WINDOW_CLASS = "TfmMain"
MAIN_WINDOW_TITLE = "Lorvane"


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


class Lorvane:
    """lorvane.exe started under Wine in `locale` at `dpi`, its main window shown."""

    def __init__(self, wine, locale="en_US.UTF-8", dpi=96, executable=EXE):
        self.wine = wine
        wine.set_resolution(dpi)
        self.process = wine.start(executable, locale=locale)
        # A busy machine may take seconds to start a program under Wine.
        wine.desktop.wait_for(lambda: self.read() is not None, "the main window", STARTUP_TIMEOUT)
        wine.desktop.wait_for(lambda: self.x_windows(), "the main window's X window to map", STARTUP_TIMEOUT)

    def read(self):
        """The main window and its controls, as the Windows interfaces give them."""
        return self.wine.main_window()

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
        desktop = Desktop("openbox")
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
