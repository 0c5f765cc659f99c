"""End-to-end tests of the real lorvane binary against clipboards that a
well-behaved program would not offer: huge texts, pictures, zero bytes,
text the code page lacks, bursts of changes, and owners that vanish or
never answer. None may crash Lorvane or cost it what it shows."""

import os
import time
import unittest

from desktop import DesktopTestCase

class HostileClipboardTest(DesktopTestCase):
    def shown_before(self, lorvane_kwargs=None, text=b"41 42", shown=b"AB"):
        self.desktop.copy(text)
        lorvane = self.start(**(lorvane_kwargs or {}))
        lorvane.shows(shown)
        self.other_program()
        return lorvane

    def test_huge_text_is_ignored_and_the_window_stays_responsive(self):
        lorvane = self.shown_before()
        self.desktop.copy(b"41 " * (50 * 1024 * 1024 // 3))
        started = time.monotonic()
        lorvane.activate()
        lorvane.shows(b"AB")
        self.assertLess(time.monotonic() - started, 5)
        self.assertFalse(lorvane.error_boxes())

    def test_picture_only_empties_the_views(self):
        lorvane = self.shown_before()
        self.clipboard_owner("picture")
        lorvane.activate()
        lorvane.shows(b"")
        self.assertFalse(lorvane.error_boxes())

    def test_text_ends_at_its_first_zero_byte(self):
        # Whole, the text is too long to be taken; up to its zero byte it is not.
        lorvane = self.shown_before(text=b"43", shown=b"C")
        self.desktop.copy(b"41 42\x00" + b"x" * 7000)
        lorvane.activate()
        lorvane.shows(b"AB")

    def test_text_the_code_page_lacks_becomes_question_marks(self):
        locale = {"locale": "en_US.ISO-8859-1"}
        for offered in ("41 42 中".encode(), b"41 42 \xff"):
            with self.subTest(offered=offered):
                lorvane = self.shown_before(locale, text=b"43", shown=b"C")
                self.desktop.copy(offered)
                lorvane.activate()
                self.desktop.wait_for(lambda: lorvane.read_input() == b"41 42 ?", "the input box")
                lorvane.shows(b"AB")
                lorvane.close()

    def test_burst_of_changes_ends_on_the_last_and_keeps_memory_flat(self):
        lorvane = self.shown_before()
        lorvane.click_always_on_top(True)
        self.other_program()
        count, interval_ms = 5000, 8
        owner = self.clipboard_owner("burst", str(count), str(interval_ms))
        time.sleep(count * interval_ms / 1000 / 5)
        first_thousand = lorvane.memory_peak_kb()
        time.sleep(count * interval_ms / 1000 * 4 / 5 + 1)
        last_thousand = lorvane.memory_peak_kb()
        print("peak memory after the first and the last thousand changes: %d kB, %d kB" % (first_thousand, last_thousand))
        # AddressSanitizer holds freed memory back on purpose; its figures say nothing.
        if os.environ.get("LORVANE_SANITIZED") != "1":
            self.assertLessEqual(last_thousand - first_thousand, 2048)
        self.assertIsNone(owner.poll())
        lorvane.click_always_on_top(False)
        lorvane.shows(str(count).encode())
        self.assertFalse(lorvane.error_boxes())

    def test_owner_that_vanishes_leaves_an_empty_clipboard(self):
        lorvane = self.shown_before()
        owner = self.clipboard_owner("vanish")
        lorvane.activate()
        owner.wait(timeout=10)
        lorvane.shows(b"")
        self.assertFalse(lorvane.error_boxes())

    def test_owner_that_never_answers_gives_the_error_box_once(self):
        lorvane = self.shown_before()
        self.clipboard_owner("stall")
        lorvane.activate()
        lorvane.close_error_box()
        # Closing the box is no activation: no second read, no second box.
        time.sleep(4)
        self.assertFalse(lorvane.error_boxes())
        self.assertIsNone(lorvane.process.poll())


if __name__ == "__main__":
    unittest.main(verbosity=2)
