"""End-to-end tests of the real lorvane binary: its window, the three ways
it takes the clipboard, Always On Top, the locale's code page, and a hex
dump read with --dump."""

import os
import shutil
import tempfile
import time
import unittest

from desktop import ABOUT_BUTTON, LORVANE, DesktopTestCase

DUMP_FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "dumps")


class DesktopTest(DesktopTestCase):
    def test_window_opens_at_its_stored_place_and_closes_with_zero(self):
        lorvane = self.start()
        self.assertEqual(lorvane.frame(), (589, 331, 351, 250))
        self.assertIn('"Lorvane"', lorvane.prop("WM_NAME"))
        # The larger sizes of the icon follow the first paint; xprop shows
        # them all only when let read the whole property.
        sizes = ["Icon (%d x %d)" % (size, size) for size in (16, 22, 24, 32, 48, 64, 128, 256)]
        def has_every_size():
            icon = self.desktop.output("xprop", "-len", "1000000", "-id", str(lorvane.window), "_NET_WM_ICON")
            return all(size in icon for size in sizes)
        self.desktop.wait_for(has_every_size, "the icon at every size")
        self.assertNotIn("_NET_WM_STATE_ABOVE", lorvane.prop("_NET_WM_STATE"))
        self.desktop.run("wmctrl", "-i", "-c", hex(lorvane.window))
        self.assertEqual(lorvane.process.wait(timeout=10), 0)

    def test_end_of_session_ends_with_zero(self):
        lorvane = self.start()
        lorvane.process.terminate()
        self.assertEqual(lorvane.process.wait(timeout=10), 0)

    def test_start_up_pastes_the_clipboard(self):
        self.desktop.copy(b"48 65 6C 6C 6F E4 B8 AD")
        lorvane = self.start()
        lorvane.shows("Hello中".encode())
        lorvane.shows("Hello中".encode(), utf8=True)

    def test_activation_pastes_the_new_text(self):
        self.desktop.copy(b"41 42")
        lorvane = self.start()
        lorvane.shows(b"AB")
        self.other_program()
        self.desktop.copy(b"43 44")
        lorvane.activate()
        lorvane.shows(b"CD")

    def test_clipboard_changes_are_captured_only_while_always_on_top(self):
        self.desktop.copy(b"41 42")
        lorvane = self.start()
        lorvane.shows(b"AB")
        before = lorvane.frame()

        other = self.other_program()
        quiet = lorvane.settled_picture()
        self.desktop.copy(b"43 44 45 46 47 48")
        time.sleep(1)
        self.assertEqual(lorvane.picture(), quiet, "an unticked window changed on a copy")

        lorvane.click_always_on_top(True)
        self.desktop.run("xdotool", "windowactivate", "--sync", str(other))
        self.desktop.run("xdotool", "windowraise", str(other))
        quiet = lorvane.settled_picture()
        self.desktop.copy(b"31 32 33")
        self.desktop.wait_for(lambda: lorvane.picture() != quiet, "the copy to show at once")
        stacking = self.desktop.output("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
        self.assertTrue(stacking.strip().endswith(hex(lorvane.window)), stacking)

        lorvane.click_always_on_top(False)
        stacking = self.desktop.output("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
        self.assertEqual(stacking.split("#")[1].split(",")[0].strip(), hex(lorvane.window), stacking)
        self.assertEqual(lorvane.frame(), before)
        lorvane.shows(b"123")

    def open_and_close_about(self, lorvane):
        lorvane.click(ABOUT_BUTTON)
        self.desktop.wait_for(lorvane.error_boxes, "the about message")
        box = lorvane.error_boxes()[0]
        stacking = self.desktop.output("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
        self.assertTrue(stacking.strip().endswith(hex(box)), stacking)
        self.desktop.run("xdotool", "windowactivate", "--sync", str(box))
        self.desktop.run("xdotool", "key", "Escape")
        self.desktop.wait_for(lambda: not lorvane.error_boxes(), "the about message to close")

    def test_about_message_shows_in_front_and_captures_nothing(self):
        self.desktop.copy(b"41 42")
        lorvane = self.start()
        lorvane.shows(b"AB")
        lorvane.click_always_on_top(True)
        self.open_and_close_about(lorvane)
        self.assertIn("_NET_WM_STATE_ABOVE", lorvane.prop("_NET_WM_STATE"))
        lorvane.click_always_on_top(False)
        # Unticked and already active: this copy waits for the next activation,
        # which opening and closing the box is not.
        self.desktop.copy(b"43 44")
        self.open_and_close_about(lorvane)
        self.assertEqual(lorvane.read_view(), b"AB")

    def test_renamed_executable_captions_its_boxes(self):
        for file_name, title in (("LORVANE.EXE", "Lorvane"), ("hex.view.exe", "hex")):
            with self.subTest(file_name=file_name), tempfile.TemporaryDirectory() as folder:
                copy = os.path.join(folder, file_name)
                shutil.copy(LORVANE, copy)
                lorvane = self.start(executable=copy)
                lorvane.activate()
                lorvane.click(ABOUT_BUTTON)
                boxes = lambda: [w for w in self.desktop.visible_windows("^%s$" % title) if w != lorvane.window]
                self.desktop.wait_for(boxes, "the about message captioned %s" % title)
                self.assertEqual(self.desktop.output("xdotool", "getwindowname", str(boxes()[0])).strip(), title)
                lorvane.close()

    def test_narrow_text_follows_the_locale(self):
        for locale, hex_text, shown in (("zh_CN.GBK", b"D6 D0 41", "中A"), ("en_US.ISO-8859-1", b"E9 41", "éA")):
            with self.subTest(locale=locale):
                self.desktop.copy(hex_text)
                lorvane = self.start(locale=locale)
                lorvane.shows(shown.encode())
                lorvane.close()

    def test_dump_mode_shows_a_tshark_selection(self):
        # The second frame of tshark -x, selected from its payload's first
        # pair (the 11th of the line at 0x20) to its end, as a user drags it.
        with open(os.path.join(DUMP_FIXTURES, "tshark-x.txt"), "rb") as dump:
            frame = dump.read().split(b"\n\n")[1]
        line = frame.index(b"\n0020  ") + 1
        selection = frame[line + len(b"0020  ") + 10 * 3:] + b"\n"
        self.assertTrue(selection.startswith(b"64 65 61 64"), selection)
        payload = "dead beef: Grüße, café, 中文\n".encode()
        self.desktop.copy(selection)
        lorvane = self.start(args=["--dump"])
        lorvane.shows(payload)
        self.assertEqual(lorvane.read_input(), selection)
        lorvane.shows(payload, utf8=True)

    def test_dump_mode_shows_a_whole_frame_as_its_text(self):
        # The request's frame of tshark -x, whole: its headers show as
        # stand-ins, its request line and header lines as text.
        # (tests/fixtures/dumps/make-greeting-fixtures.sh made the renderings.)
        with open(os.path.join(DUMP_FIXTURES, "greeting-tshark-x.txt"), "rb") as dump:
            frame = dump.read().split(b"\n\n")[0] + b"\n"
        self.desktop.copy(frame)
        lorvane = self.start(args=["--dump"])
        for utf8, rendering in ((False, "greeting.raw.txt"), (True, "greeting.utf8.txt")):
            with open(os.path.join(DUMP_FIXTURES, rendering), "rb") as text:
                rendered = text.read()
            request = rendered[:rendered.index(b"Accept: */*\r\n\r\n") + len(b"Accept: */*\r\n\r\n")]
            # The text box shows CR LF as one line break.
            shown = request.replace(b"\r\n", b"\n")
            lorvane.shows(shown, utf8=utf8)
            self.assertTrue(any(line.endswith(b"..GET /index.html HTTP/1.1") for line in shown.split(b"\n")), shown)


if __name__ == "__main__":
    unittest.main(verbosity=2)
