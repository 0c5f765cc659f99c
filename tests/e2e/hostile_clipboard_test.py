"""End-to-end tests of the real lorvane binary against clipboards that a
well-behaved program would not offer: huge texts, pictures, zero bytes,
text the code page lacks, bursts of changes, and owners that vanish or
never answer. None may crash Lorvane or cost it what it shows."""

import os
import select
import time
import unittest

from desktop import PASTE_BUTTON, DesktopTestCase

# How long Lorvane waits for a clipboard owner to answer.
DEADLINE = 3

class HostileClipboardTest(DesktopTestCase):
    def shown_before(self, lorvane_kwargs=None, text=b"41 42", shown=b"AB"):
        self.desktop.copy(text)
        lorvane = self.start(**(lorvane_kwargs or {}))
        lorvane.shows(shown)
        self.other = self.other_program()
        return lorvane

    def test_huge_text_is_ignored_every_time_and_its_owner_left_free(self):
        # xclip serves texts this long in chunks (INCR).
        for megabytes in (5, 50):
            with self.subTest(megabytes=megabytes):
                lorvane = self.shown_before()
                huge = b"41 " * (megabytes * 1024 * 1024 // 3)
                self.desktop.copy(huge)
                for _ in range(2):
                    lorvane.activate()
                    self.switch_to(self.other)
                # A transfer left halfway would hold xclip, which then answers no one.
                self.assertEqual(len(self.desktop.clipboard()), len(huge))
                # Until Lorvane's copy of the view lands, each try reads the
                # whole huge text back, which takes seconds on a busy machine.
                lorvane.shows(b"AB", timeout=60)
                self.assertFalse(lorvane.error_boxes())
                lorvane.close()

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
        # On a busy machine the owner takes longer than its intervals add up to.
        ready, _, _ = select.select([owner.stdout], [], [], count * interval_ms / 1000 * 4)
        self.assertTrue(ready, "the burst did not end")
        self.assertEqual(owner.stdout.readline(), b"last\n")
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

    def test_owner_that_quits_is_no_new_copy_but_a_clearing_is(self):
        # While Always On Top is ticked, the text of an owner that quits goes
        # with it, and the views keep it; a program that clears the clipboard
        # empties them. Either way the next activation finds no text.
        for name, end, captured in (("owner quits", lambda owner: (owner.kill(), owner.wait()), False),
                                    ("clipboard cleared", lambda owner: self.clipboard_owner("clear"), True)):
            with self.subTest(name):
                lorvane = self.shown_before()
                lorvane.click_always_on_top(True)
                self.switch_to(self.other)
                quiet = lorvane.settled_picture()
                owner = self.clipboard_owner("text", "43 44")
                self.desktop.wait_for(lambda: lorvane.picture() != quiet, "the new owner's text to show")
                shown = lorvane.settled_picture()
                end(owner)
                if captured:
                    self.desktop.wait_for(lambda: lorvane.picture() != shown, "the views to empty")
                else:
                    time.sleep(1)
                    self.assertEqual(lorvane.picture(), shown, "the views changed when the owner quit")
                lorvane.activate()
                lorvane.shows(b"")
                self.assertFalse(lorvane.error_boxes())
                lorvane.close()

    def test_owner_that_never_answers_gives_one_box_per_failure(self):
        # Lorvane active and pasting on its activation, or in the background
        # with Always On Top ticked and the user in another program: one box,
        # whose appearing and closing paste nothing; in the background it
        # shows in front of every window and the user's program keeps the focus.
        for background in (False, True):
            with self.subTest(background=background):
                lorvane = self.shown_before()
                if background:
                    lorvane.click_always_on_top(True)
                    self.switch_to(self.other)
                    self.clipboard_owner("stall")
                else:
                    self.clipboard_owner("stall")
                    lorvane.activate()
                box = self.one_box_for_the_deadline(lorvane)
                if background:
                    self.assertEqual(self.desktop.active_window(), self.other)
                    self.assertEqual(self.desktop.stacking()[-1], box)
                lorvane.close_error_box()
                time.sleep(DEADLINE + 1)
                self.assertFalse(lorvane.error_boxes())
                self.assertIsNone(lorvane.process.poll())
                lorvane.close()

    def test_second_paste_from_a_stalled_owner_fails_at_once(self):
        lorvane = self.shown_before()
        self.clipboard_owner("stall")
        started = time.monotonic()
        lorvane.activate()
        self.desktop.wait_for(lorvane.error_boxes, "the first box", timeout=DEADLINE + 5)
        first = time.monotonic() - started
        lorvane.close_error_box()
        self.assertGreater(first, DEADLINE - 0.5, "the owner was not given its time")

        def focused():
            self.desktop.wait_for(lambda: self.desktop.active_window() == lorvane.window, "the window's focus")

        def activate():
            # Not waiting for the window to be active: the box takes its focus.
            self.desktop.run("xdotool", "windowactivate", str(lorvane.window))

        for route, before, paste in (("Paste & Convert", focused, lambda: lorvane.click(PASTE_BUTTON)),
                                     ("activation", lambda: self.switch_to(self.other), activate)):
            with self.subTest(route):
                before()
                started = time.monotonic()
                paste()
                self.desktop.wait_for(lorvane.error_boxes, "the box", timeout=DEADLINE + 5)
                again = time.monotonic() - started
                print("stalled owner: first paste failed after %.2f s, the next one by %s after %.2f s"
                      % (first, route, again))
                self.assertLess(again, 1.5)
                self.assertEqual(len(lorvane.error_boxes()), 1)
                lorvane.close_error_box()
        lorvane.shows(b"AB")

    def one_box_for_the_deadline(self, lorvane):
        """Waits for the error box, then for as long again as a second read
        could take; gives the one box."""
        self.desktop.wait_for(lorvane.error_boxes, "the error box", timeout=DEADLINE + 5)
        time.sleep(DEADLINE + 1)
        boxes = lorvane.error_boxes()
        self.assertEqual(len(boxes), 1, boxes)
        return boxes[0]

    def switch_to(self, window):
        """The user goes back to another program's window."""
        self.desktop.run("xdotool", "windowactivate", "--sync", str(window))
        # As other_program: Qt reports Lorvane inactive only after a moment.
        time.sleep(0.6)


if __name__ == "__main__":
    unittest.main(verbosity=2)
