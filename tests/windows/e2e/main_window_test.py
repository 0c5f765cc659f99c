"""lorvane.exe under Wine as a user meets it, in each locale at each
resolution: its window maps with its caption, and closing it ends the
program with exit code 0. For now the program is a bare window."""

import unittest

from wine import CODE_PAGES, MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE, RESOLUTIONS, WINDOW_PROBE, Lorvane, session


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.wine = session()

    def test_each_locale_and_resolution_reaches_the_program(self):
        for locale, code_page in CODE_PAGES.items():
            for dpi in RESOLUTIONS:
                with self.subTest(locale=locale, dpi=dpi):
                    self.wine.set_resolution(dpi)
                    system = self.wine.probe("system", locale=locale)
                    self.assertEqual((system["acp"], system["dpi"]), (code_page, dpi))

    def test_window_maps_with_its_caption_and_closing_ends_with_exit_code_0(self):
        for locale in CODE_PAGES:
            for dpi in RESOLUTIONS:
                with self.subTest(locale=locale, dpi=dpi):
                    program = Lorvane(self.wine, locale=locale, dpi=dpi)
                    try:
                        window = program.read()
                        self.assertEqual((window["class"], window["text"]), (MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE))
                        self.assertTrue(window["visible"])
                        self.assertFalse(window["topmost"])
                        self.assertEqual(program.close(), 0)
                    finally:
                        program.kill()
                    self.assertIsNone(self.wine.main_window())

    def test_a_programs_exit_code_comes_back_through_wine(self):
        # window_probe ends with 1 when the window it is asked for is not there.
        result = self.wine.run(WINDOW_PROBE, "window", "NoSuchClass", "No such window", check=False)
        self.assertEqual(result.returncode, 1)


if __name__ == "__main__":
    unittest.main()
