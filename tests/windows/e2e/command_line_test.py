"""Lorvane.exe --help, --version and its usage errors under Wine, where a
Windows program's output goes: to standard output or standard error
redirected to a pipe, to the console of the program that started it, and,
started from the desktop with neither, into a message box captioned with
the title. Each ends at once with the exit code of the Linux build."""

import os
import re
import shlex
import subprocess
import time
import unittest

from wine import EXE, MESSAGE_BOX_CLASS, WINDOW_PROBE, WINE, session

VERSION_LINE = "Lorvane %s" % os.environ["LORVANE_PRODUCT_VERSION"]
USAGE_EXIT_CODE = 2

# Asked, the exit code, and the one line written (to standard output with
# exit code 0, else to standard error) or shown in the box.
REQUESTS = (
    (["--version"], 0, VERSION_LINE),
    (["-v", "--dump"], 0, VERSION_LINE),
    (["--code-page", "klingon-1"], USAGE_EXIT_CODE, "Lorvane: unknown code page 'klingon-1'"),
    (["--bogus"], USAGE_EXIT_CODE, "Lorvane: unknown option '--bogus'"),
    (["--code-page"], USAGE_EXIT_CODE, "Lorvane: option '--code-page' needs a value"),
    (["stray"], USAGE_EXIT_CODE, "Lorvane: unexpected argument 'stray'"),
)

# What a console's escape sequences are made of.
ESCAPE_SEQUENCE = re.compile(r"\x1b\[[0-9;?]*[A-Za-z]")


def windows_path(path):
    """A path of the build machine as Wine's drive Z: names it."""
    return "Z:" + path.replace("/", "\\")


class CommandLineTest(unittest.TestCase):
    def setUp(self):
        self.wine = session()

    def test_writes_to_its_redirected_output_and_makes_no_window(self):
        # Without a display, a program that went on to make its window
        # would end with exit code 1.
        env = self.wine.program_env("en_US.UTF-8")
        del env["DISPLAY"]
        for args, code, line in REQUESTS:
            with self.subTest(args=args):
                ended = subprocess.run([WINE, EXE, *args], env=env, capture_output=True, timeout=60)
                written = (line + "\r\n").encode()
                self.assertEqual((ended.returncode, ended.stdout, ended.stderr),
                                 (code, written, b"") if code == 0 else (code, b"", written))
        usage = subprocess.run([WINE, EXE, "--help"], env=env, capture_output=True, timeout=60)
        self.assertEqual((usage.returncode, usage.stderr), (0, b""))
        text = usage.stdout.decode("ascii")
        self.assertTrue(text.startswith("Usage: Lorvane [options]\r\n"), text)
        self.assertNotIn("\n", text.replace("\r\n", ""), "Windows line ends")
        for option in ("--code-page <NAME>", "--dump"):
            self.assertIn("\r\n  %s " % option, text)
        self.assertLess(max(len(line) for line in text.splitlines()), 80, text)

    def test_writes_to_the_console_it_was_started_from(self):
        # cmd.exe on a terminal of its own (script's), its console Wine's,
        # waiting for the program as `start /wait` does.
        for args, code, line in REQUESTS[0], REQUESTS[3]:
            with self.subTest(args=args):
                command = shlex.join([WINE, "cmd", "/c", "start", "/wait", windows_path(EXE), *args])
                ended = subprocess.run(["script", "--quiet", "--return", "--command", command, "/dev/null"],
                                       env=self.wine.program_env("en_US.UTF-8"), stdin=subprocess.DEVNULL,
                                       capture_output=True, text=True, timeout=60)
                self.assertEqual(ended.returncode, code)
                shown = ESCAPE_SEQUENCE.sub("", ended.stdout).replace("\r", "").strip()
                self.assertEqual(shown, line)

    def test_started_from_the_desktop_shows_a_message_box(self):
        for args, code, text, icon in ((["--version"], 0, VERSION_LINE, False),
                                       (["--bogus"], USAGE_EXIT_CODE, "unknown option '--bogus'", True),
                                       (["--help"], 0, None, False)):
            with self.subTest(args=args):
                command = subprocess.list2cmdline([windows_path(EXE), *args])
                started = subprocess.Popen([WINE, WINDOW_PROBE, "desktop-run", command],
                                           env=self.wine.program_env("en_US.UTF-8"), stdout=subprocess.PIPE,
                                           text=True)
                try:
                    box = self.shown_box()
                    texts = [c["text"] for c in box["controls"] if c["class"] == "Static" and c["text"]]
                    if text:
                        self.assertEqual(texts, [text])
                    else:
                        [usage] = texts
                        self.assertTrue(usage.startswith("Usage: Lorvane [options]\n"), usage)
                        self.assertIn("\n\n--dump: Read the clipboard's text as a hex dump", usage)
                    self.assertEqual(any(c.get("icon") and c["visible"] for c in box["controls"]), icon)
                    self.click_ok(box)
                    self.assertEqual(started.communicate(timeout=30)[0].strip(), '{"exitCode": %d}' % code)
                finally:
                    if started.poll() is None:
                        started.kill()
                        started.communicate()

    def shown_box(self):
        desktop = self.wine.desktop
        desktop.wait_for(lambda: desktop.visible_windows("^Lorvane$"), "the message box", 30)
        return self.wine.probe("window", MESSAGE_BOX_CLASS, "Lorvane")

    def click_ok(self, box):
        [ok] = [c for c in box["controls"] if c["class"] == "Button"]
        left, top, right, bottom = ok["rect"]
        for _ in range(3):
            self.wine.desktop.run("xdotool", "mousemove", str((left + right) // 2), str((top + bottom) // 2),
                                  "click", "1")
            time.sleep(0.5)
            if self.wine.probe("window", MESSAGE_BOX_CLASS, "Lorvane") is None:
                return
        raise AssertionError("the box did not close")


if __name__ == "__main__":
    unittest.main()
