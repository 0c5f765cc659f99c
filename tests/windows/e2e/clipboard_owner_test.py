"""lorvane.exe under Wine against other Win32 programs that own the
clipboard (clipboard_owner): owners that render their text on request in
time, too late, never, or end before they do; a text block without its zero;
wide text alone; tens of megabytes of text. None may freeze the window,
hold the clipboard open while it waits, or cost it what it shows."""

import time
import unittest

from wine import TITLE, Lorvane, activate, end, session

# How long Lorvane waits for an owner to hand its text over. The test's
# clock starts a moment before or after the wait does: a box that comes more
# than MARGIN sooner than DEADLINE did not wait for the owner.
DEADLINE = 3
MARGIN = 0.5
VIEWS = ("Memo1", "Memo2", "Memo3")


class ClipboardOwnerTest(unittest.TestCase):
    def setUp(self):
        self.wine = session()
        self.desktop = self.wine.desktop
        self.wine.copy(b"41 42")
        self.program = Lorvane(self.wine)
        self.addCleanup(self.program.kill)
        self.program.wait_for_text("Memo1", "41 42", "the start-up paste")

    def own(self, *args):
        owner = self.wine.clipboard_owner(*args)
        self.addCleanup(end, owner)
        return owner

    def shown(self):
        return {name: self.program.text(name) for name in VIEWS}

    def error_box(self, what, timeout=DEADLINE + 15):
        box = self.program.shown_message_box(TITLE, what, timeout)
        self.assertIn("Cannot open clipboard.", [c["text"] for c in box["controls"]])
        return box

    def paste(self):
        self.program.click("SpeedButton1")

    def test_an_owner_that_hangs_costs_one_box_after_its_time_on_each_route(self):
        """The first paste from an owner that offers its text to render on
        request and then hangs waits for it, painting and without holding the
        clipboard open, and reports it; a further paste reports it at once;
        a copy by another program is then taken."""
        self.other, self.other_window = self.desktop.other_program()
        self.addCleanup(end, self.other)
        for route in (self.clicked, self.activation, self.ticked_change):
            with self.subTest(route=route.__name__):
                shown = self.shown()
                if route == self.clicked:
                    with self.program.watched() as look:
                        started = route()
                        self.check_meanwhile(look)
                else:
                    started = route()
                box = self.error_box("the box for the owner that hangs")
                waited = time.monotonic() - started
                self.assertGreater(waited, DEADLINE - MARGIN, "the owner was not given its time")
                self.program.close_message_box(box)
                self.assertEqual(self.shown(), shown, "the views are kept")

                started = time.monotonic()
                self.paste()
                box = self.error_box("the box for a further paste")
                again = time.monotonic() - started
                print("owner that hangs, by %s: the box after %.2f s, for a further paste after %.2f s"
                      % (route.__name__, waited, again))
                self.assertLess(again, DEADLINE - MARGIN, "a further paste waited again")
                self.program.close_message_box(box)
                self.assertEqual(self.shown(), shown, "the views are kept")

                self.wine.copy(b"45 46")
                self.paste()
                self.program.wait_for_text("Memo1", "45 46", "a copy by another program")
                self.wine.copy(b"41 42")
                self.paste()
                self.program.wait_for_text("Memo1", "41 42", "the text before the next route")
        # Nothing is left waiting on the owners, which still hang.
        self.assertEqual(self.program.close(), 0)

    def hanging_owner(self):
        self.own("hang", "43 44")

    def clicked(self):
        self.hanging_owner()
        started = time.monotonic()
        self.paste()
        return started

    def activation(self):
        activate(self.desktop, self.other_window)
        self.hanging_owner()
        started = time.monotonic()
        # The box takes the focus as the activation's paste reports.
        activate(self.desktop, self.program.x_windows()[0], lambda: self.program.message_box(TITLE))
        return started

    def ticked_change(self):
        self.program.activate()
        self.program.click("CheckBox1")
        self.desktop.wait_for(lambda: self.program.read()["topmost"], "the window on top")
        self.addCleanup(self.untick)
        activate(self.desktop, self.other_window)
        self.hanging_owner()
        return time.monotonic()

    def untick(self):
        if self.program.process.poll() is None and self.program.controls()["CheckBox1"]["checked"]:
            self.program.click("CheckBox1")

    def check_meanwhile(self, look):
        """While Lorvane waits for the owner, the window paints and no
        program holds the clipboard open."""
        time.sleep(0.5)
        meanwhile = look()
        self.assertTrue(meanwhile["enabled"], "no box yet: the look came while it waited")
        self.assertTrue(meanwhile["painted"], "the window paints while it waits")
        self.assertEqual(meanwhile["openWindow"], 0, "the clipboard is not held open")

    def test_an_owner_that_renders_within_its_time_is_waited_for(self):
        self.own("render", "1000", "47 48")
        started = time.monotonic()
        self.paste()
        self.program.wait_for_text("Memo1", "47 48", "the text rendered after a second")
        print("owner that renders after 1 s: taken after %.2f s" % (time.monotonic() - started))
        self.assertEqual(self.program.text("Memo3"), "GH")
        self.assertIsNone(self.program.message_box(TITLE))

    def test_an_owner_that_renders_past_its_time_is_reported(self):
        # It answers, then takes 8 s to render. The read that asked it holds
        # the clipboard open until it renders, as any reader's would; the
        # window meanwhile reports it after 3 s, a further paste at once, and
        # the program ends once that read has.
        owner = self.own("render", "8000", "4B 4C")
        shown = self.shown()
        started = time.monotonic()
        self.paste()
        self.assertEqual(owner.stdout.readline().strip(), b"asked")
        box = self.error_box("the box for the owner that renders late")
        self.assertGreater(time.monotonic() - started, DEADLINE - MARGIN, "the owner was not given its time")
        self.program.close_message_box(box)
        started = time.monotonic()
        self.paste()
        box = self.error_box("the box for a further paste")
        self.assertLess(time.monotonic() - started, DEADLINE - MARGIN, "a further paste waited again")
        self.program.close_message_box(box)
        self.assertEqual(self.shown(), shown, "the views are kept")
        self.assertEqual(self.program.close(), 0)

    def test_an_owner_that_ends_with_its_text_pending_leaves_what_the_clipboard_holds(self):
        # Hung before it was asked, or ended while it renders: the clipboard
        # then holds no text, and the views are emptied.
        for args in (("hang", "49 4A"), ("render", "60000", "49 4A")):
            with self.subTest(owner=args[0]):
                owner = self.own(*args)
                self.paste()
                if args[0] == "render":
                    self.assertEqual(owner.stdout.readline().strip(), b"asked")
                else:
                    time.sleep(1)
                end(owner)
                self.program.wait_for_text("Memo1", "", "the views emptied")
                self.assertEqual(self.program.text("Memo3"), "")
                self.assertIsNone(self.program.message_box(TITLE))
                self.wine.copy(b"41 42")
                self.paste()
                self.program.wait_for_text("Memo1", "41 42", "the text before the next owner")

    def test_texts_of_other_forms(self):
        # Tens of megabytes are ignored, a block without its zero is taken to
        # its end, wide text alone in the code page's narrow form.
        for args, memo1, memo3 in ((("huge", "40"), "41 42", "AB"),
                                   (("block", "576F726C64"), "576F726C64", "World"),
                                   (("wide", "4C 4D \u00e9"), "4C 4D \u00e9", "LM")):
            with self.subTest(owner=args[0]):
                self.own(*args)
                self.paste()
                if args[0] == "huge":
                    # A read past its time would have shown a box by then.
                    time.sleep(DEADLINE + 1)
                self.program.wait_for_text("Memo1", memo1, "the text of the %s owner" % args[0])
                self.assertEqual(self.program.text("Memo3"), memo3)
                self.assertIsNone(self.program.message_box(TITLE))


if __name__ == "__main__":
    unittest.main()
