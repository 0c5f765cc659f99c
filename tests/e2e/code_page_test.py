"""End-to-end tests of the code page that the real lorvane binary reads the
"Raw" view in: the ANSI code page of a UTF-8 locale's language, or the one
--code-page names; and of the options that end it before any window opens."""

import os
import subprocess
import unittest

from desktop import LORVANE, DesktopTestCase

VERSION = os.environ["LORVANE_VERSION"]


class CodePageTest(DesktopTestCase):
    def start_in(self, locale, **kwargs):
        # locale -a spells zh_CN.UTF-8 as zh_CN.utf8.
        installed = self.desktop.output("locale", "-a").split()
        self.assertIn(locale.replace("UTF-8", "utf8"), installed,
                      "%s is missing: scripts/test.sh generates it" % locale)
        return self.start(locale=locale, **kwargs)

    def test_raw_view_reads_the_ansi_code_page_of_a_utf8_locale(self):
        for locale, hex_text, shown in (("zh_CN.UTF-8", b"D6 D0 CE C4", "中文"),
                                        ("ja_JP.UTF-8", b"93 FA 96 7B 8C EA", "日本語"),
                                        ("ru_RU.UTF-8", b"CF F0 E8 E2 E5 F2", "Привет"),
                                        ("en_US.UTF-8", b"80 E9", "€é")):
            with self.subTest(locale=locale):
                self.desktop.copy(hex_text)
                lorvane = self.start_in(locale)
                lorvane.shows(shown.encode())
                lorvane.close()

    def test_utf8_view_reads_utf8_text_in_a_double_byte_code_page(self):
        self.desktop.copy(b"E4 B8 AD")
        lorvane = self.start_in("zh_CN.UTF-8")
        lorvane.shows("中".encode(), utf8=True)

    def test_code_page_option_overrides_the_locale(self):
        self.desktop.copy(b"CF F0 E8 E2 E5 F2")
        lorvane = self.start_in("en_US.UTF-8", args=["--code-page", "windows-1251"])
        lorvane.shows("Привет".encode())

    def test_qt_options_reach_qt(self):
        # Without DISPLAY only -display names the desktop.
        env = {k: v for k, v in self.desktop.env.items() if k != "DISPLAY"}
        process = subprocess.Popen([LORVANE, "-display", self.desktop.display], env=env,
                                   stderr=subprocess.DEVNULL)
        self.addCleanup(process.wait)
        self.addCleanup(process.kill)
        self.desktop.wait_for(lambda: self.desktop.visible_windows("^Lorvane$"), "the Lorvane window")

    def test_help_version_and_usage_errors_end_at_once_without_a_display(self):
        # With no display at all, a program that went on to make its window
        # would fail on its own, with neither exit code.
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        for args, code, out, err in (
                (["--version"], 0, "lorvane %s\n" % VERSION, ""),
                (["-v", "-platform", "xcb"], 0, "lorvane %s\n" % VERSION, ""),
                # Usage errors in the filter's wording.
                (["--code-page", "klingon-1"], 2, "", "lorvane: unknown code page 'klingon-1'\n"),
                (["--bogus"], 2, "", "lorvane: unknown option '--bogus'\n"),
                (["--code-page"], 2, "", "lorvane: option '--code-page' needs a value\n"),
                (["stray"], 2, "", "lorvane: unexpected argument 'stray'\n")):
            with self.subTest(args=args):
                ended = subprocess.run([LORVANE, *args], env=env, capture_output=True, text=True, timeout=10)
                self.assertEqual((ended.returncode, ended.stdout, ended.stderr), (code, out, err))
        usage = subprocess.run([LORVANE, "--help"], env=env, capture_output=True, text=True, timeout=10)
        self.assertEqual((usage.returncode, usage.stderr), (0, ""))
        self.assertTrue(usage.stdout.startswith("Usage: lorvane [options]\n"), usage.stdout)
        self.assertIn("--code-page <NAME>", usage.stdout)
        self.assertLessEqual(max(len(line) for line in usage.stdout.splitlines()), 80, usage.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
