"""Lorvane.exe under Wine as a user meets it, its window read through the
Windows interfaces (window_probe):
- in each locale at each resolution: the start-up paste in the locale's
  code page, the stored layout scaled, the states the window starts in, and
  closing with exit code 0;
- the end of the Windows session, which ends the program with exit code 0;
- a start without a display to show the window on, which ends with exit code 1;
- a session of use: the button, Ctrl+V wherever the focus is, activation
  from another program, the limit of 6000 characters, capture while "Always
  On Top" is ticked and another program is active, the window on top and
  off it, the about message, the error box while another Win32 program
  holds the clipboard open, of the button and of the ticked capture, and the
  keyboard, where the code page is double-byte with the text boxes switching
  keyboard layouts;
- with --dump: a whole frame of tshark -x pasted and its request line
  shown, a dump of many lines read, and the limit of 65536 characters;
- the tool tip of "Raw", naming the code page (--code-page) and the mode."""

import os
import subprocess
import time
import unittest

from wine import (CODE_PAGES, EXE, MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE, RESOLUTIONS, TITLE, WINDOW_PROBE, WINE,
                  Lorvane, Wine, activate, client_bounds, named_controls, session)

# In each locale a dump of UTF-8 text, whose bytes read as other text in the
# locale's ANSI code page: the dump, then "Raw" and "UTF8 Decode" as shown.
STARTUP_DUMPS = {
    "en_US.UTF-8": ("48 C3 A9 21", "HÃ©!", "Hé!"),
    "ru_RU.UTF-8": ("D0 9F D1 80 D0 B8 D0 B2 D0 B5 D1 82", "РџСЂРёРІРµС‚", "Привет"),
    "zh_CN.UTF-8": ("E6 96 87 E5 AD 97", "鏂囧瓧", "文字"),
}

# The layout at 96 pixels per inch and how much it is scaled at each
# resolution: the font's text height doubles at 192, as the resolution does.
SCALES = {96: 1, 192: 2}
STORED_OUTER_BOUNDS = (589, 331, 351, 250)
TOP_STRIP, BOTTOM_STRIP = 89, 23
# The bar's controls in the bar's own coordinates.
BAR_CONTROLS = {"CheckBox1": (8, 4, 97, 17), "CheckBox2": (128, 4, 89, 17), "SpeedButton1": (222, 2, 97, 18),
                "SpeedButton2": (319, 2, 23, 18)}

ABOUT_TEXT = ("Lorvane 0.9 (Designed for Sniffer Pro/EtherPeek/OmniPeek)\r\n"
              "Produced by lorvane@example.org\r\n"
              "Welcome to visit https://lorvane.example.org/")

DUMP_FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fixtures", "dumps")
# tshark -x of one whole frame on the loopback carrying this request.
HTTP_REQUEST_FRAME = os.path.join(DUMP_FIXTURES, "get-request.tshark")
REQUEST_LINE = "GET /index.html HTTP/1.1"

def pasted(text):
    """A text copied on the X desktop as the Win32 clipboard gives it: lines end in CR LF."""
    return text.replace("\n", "\r\n")


# Styles of the text boxes, the page control and the window.
WS_VSCROLL, WS_HSCROLL, WS_EX_CLIENTEDGE = 0x200000, 0x100000, 0x200
ES_MULTILINE, ES_AUTOHSCROLL, ES_NOHIDESEL, ES_READONLY = 0x4, 0x80, 0x100, 0x800
TCS_FLATBUTTONS, TCS_BUTTONS = 0x8, 0x100


def has(style, *flags):
    return all(style & flag for flag in flags)


def shows_an_icon(box):
    return any(c.get("icon") and c["visible"] for c in box["controls"])


def relative(bounds, origin):
    left, top, width, height = bounds
    return left - origin[0], top - origin[1], width, height


class LayoutTest(unittest.TestCase):
    """One start in each locale at each resolution."""

    def setUp(self):
        self.wine = session()

    def check_layout(self, window, scale):
        controls = named_controls(window)
        width, height = window["client"]
        bounds = {name: client_bounds(window, control) for name, control in controls.items()}
        self.assertEqual(bounds["Memo1"], (0, 0, width, TOP_STRIP * scale))
        self.assertEqual(bounds["PageControl1"],
                         (0, TOP_STRIP * scale, width, height - (TOP_STRIP + BOTTOM_STRIP) * scale))
        self.assertEqual(bounds["Panel1"], (0, height - BOTTOM_STRIP * scale, width, BOTTOM_STRIP * scale))
        bar = bounds["Panel1"][:2]
        for name, stored in BAR_CONTROLS.items():
            self.assertEqual(relative(bounds[name], bar), tuple(value * scale for value in stored), name)
        # Each page fills the area below the row of tabs, and its box fills the page.
        left, top, page_width, page_height = bounds["PageControl1"]
        sheet = bounds["TabSheet1"]
        self.assertEqual(bounds["TabSheet2"], sheet)
        self.assertTrue(sheet[1] > top and sheet[1] + sheet[3] <= top + page_height, sheet)
        self.assertEqual((bounds["Memo3"], bounds["Memo2"]), (sheet, sheet))

    def check_styles(self, controls):
        for name in ("Memo1", "Memo2", "Memo3"):
            box = controls[name]
            self.assertTrue(has(box["style"], ES_MULTILINE, ES_READONLY, WS_VSCROLL), name)
            self.assertTrue(has(box["exStyle"], WS_EX_CLIENTEDGE), name)
            # No horizontal scrolling, so lines wrap; the selection hides without the focus.
            self.assertFalse(box["style"] & (WS_HSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL), name)
        self.assertTrue(has(controls["PageControl1"]["style"], TCS_BUTTONS, TCS_FLATBUTTONS))

    def check_resizing(self, program, scale):
        """Lower than the two strips, the window scrolls them; wider, the bar's controls stay."""
        for width, height, scrolls in ((351 * scale, 100 * scale, True), (400 * scale, 300 * scale, False)):
            self.wine.desktop.run("xdotool", "windowsize", str(program.x_windows()[0]), str(width), str(height))
            self.wine.desktop.wait_for(lambda: bool(program.read()["style"] & WS_VSCROLL) == scrolls,
                                       "the scroll bar %s" % ("shown" if scrolls else "hidden"))
            window = program.read()
            self.assertFalse(window["style"] & WS_HSCROLL)
            if scrolls:
                bounds = {name: client_bounds(window, control)[1:] for name, control in named_controls(window).items()}
                self.assertEqual((bounds["Memo1"][2], bounds["PageControl1"][2], bounds["Panel1"]),
                                 (TOP_STRIP * scale, 0, (TOP_STRIP * scale, window["client"][0], BOTTOM_STRIP * scale)))
            else:
                self.check_layout(window, scale)

    def test_each_locale_and_resolution(self):
        for locale, code_page in CODE_PAGES.items():
            dump, raw, utf8 = STARTUP_DUMPS[locale]
            for dpi in RESOLUTIONS:
                with self.subTest(locale=locale, dpi=dpi):
                    self.wine.desktop.copy(dump.encode())
                    program = Lorvane(self.wine, locale=locale, dpi=dpi)
                    try:
                        window = program.read()
                        scale = SCALES[dpi]
                        left, top, right, bottom = window["rect"]
                        self.assertEqual((left, top, right - left, bottom - top),
                                         STORED_OUTER_BOUNDS[:2] + tuple(v * scale for v in STORED_OUTER_BOUNDS[2:]))
                        self.check_layout(window, scale)
                        controls = named_controls(window)
                        self.assertEqual((controls["Memo1"]["text"], controls["Memo3"]["text"],
                                          controls["Memo2"]["text"]), (dump, raw, utf8))
                        self.assertEqual(controls["Memo3"]["selection"], [len(raw), len(raw)])
                        self.assertEqual(controls["Memo2"]["selection"], [len(utf8), len(utf8)])
                        self.assertEqual((controls["TabSheet1"]["visible"], controls["TabSheet2"]["visible"]),
                                         (True, False))
                        self.assertEqual((controls["CheckBox1"]["checked"], controls["CheckBox1"]["enabled"]),
                                         (False, True))
                        self.assertEqual((controls["CheckBox2"]["checked"], controls["CheckBox2"]["enabled"]),
                                         (True, False))
                        self.assertFalse(window["topmost"])
                        self.assertEqual(window["focus"], controls["Memo1"]["handle"])
                        self.check_styles(controls)
                        if code_page == 1252:
                            self.check_resizing(program, scale)
                        if dpi == 96 and code_page == 1252:
                            self.check_moved_to_a_screen_of_192_dpi()
                        self.assertEqual(program.close(), 0)
                    finally:
                        program.kill()
                    self.assertIsNone(self.wine.main_window())

    def check_moved_to_a_screen_of_192_dpi(self):
        left, top, right, bottom = self.wine.main_window()["rect"]
        self.wine.run(WINDOW_PROBE, "dpi-changed", "TfmMain", "Lorvane", "192")
        window = self.wine.main_window()
        self.assertEqual(window["rect"], [left, top, left + 2 * (right - left), top + 2 * (bottom - top)])
        self.check_layout(window, 2)

    def test_a_window_that_would_reach_off_the_screen_opens_whole(self):
        # At 288 dpi the stored bounds, scaled, reach past the bottom of the
        # 1080-pixel screen from their stored top of 331: the window moves up
        # to the screen's edge and keeps its stored left.
        program = Lorvane(self.wine, dpi=288)
        try:
            left, top, right, bottom = program.read()["rect"]
            self.assertGreater(331 + bottom - top, 1080)
            self.assertEqual((left, bottom), (STORED_OUTER_BOUNDS[0], 1080))
            self.assertEqual(program.close(), 0)
        finally:
            program.kill()

    def test_the_end_of_the_session_ends_the_program(self):
        # Told as Windows tells it, the program ends of itself from within
        # the notice.
        def told():
            ended = self.wine.probe("end-session", MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE)
            self.assertEqual(ended, {"mayEnd": True, "ended": True, "exitCode": 0})

        self.check_ended_with_exit_code_0(self.wine, told)
        # Wine's own end of the session, which would also end a program still
        # running after the notice, in a prefix of its own: it ends every
        # program of its prefix, Wine's services too.
        own = Wine(self.wine.desktop)
        try:
            self.check_ended_with_exit_code_0(own, lambda: own.run("wineboot", "--end-session", "--shutdown"))
        finally:
            own.close()

    def check_ended_with_exit_code_0(self, wine, end_session):
        program = Lorvane(wine)
        try:
            end_session()
            self.assertEqual(program.process.wait(timeout=30), 0)
        finally:
            program.kill()

    def test_a_start_without_a_display_ends_with_exit_code_1(self):
        # Wine then has no window system to make the main window with.
        env = self.wine.program_env("en_US.UTF-8")
        del env["DISPLAY"]
        result = subprocess.run([WINE, EXE], env=env, capture_output=True, timeout=60)
        self.assertEqual(result.returncode, 1)


class SessionTest(unittest.TestCase):
    """One session of use in one program, step after step, as a user goes."""

    def setUp(self):
        self.wine = session()
        self.desktop = self.wine.desktop

    def test_a_session(self):
        for locale, dpi in (("en_US.UTF-8", 96), ("zh_CN.UTF-8", 192)):
            with self.subTest(locale=locale, dpi=dpi):
                self.locale = locale
                self.desktop.copy(b"41 42")
                self.program = Lorvane(self.wine, locale=locale, dpi=dpi)
                try:
                    self.program.wait_for_text("Memo1", "41 42", "the start-up paste")
                    self.check_button_and_changes_unticked()
                    self.check_ctrl_v_wherever_the_focus_is()
                    self.check_activation_from_another_program()
                    self.check_the_limit_of_6000_characters()
                    self.check_ticked_capture_on_top_and_about()
                    self.check_errors_while_ticked()
                    self.check_error_box_while_the_clipboard_is_held_open()
                    self.check_keyboard_and_colours()
                    self.assertEqual(self.program.close(), 0)
                finally:
                    self.program.kill()
                    if getattr(self, "other", None):
                        self.other.kill()
                        self.other.wait()

    def check_button_and_changes_unticked(self):
        self.desktop.copy(b"43 44")
        # Typing, the box's own paste, cutting and deleting in the input box change nothing.
        self.program.click("Memo1")
        self.desktop.run("xdotool", "type", "--window", str(self.program.x_windows()[0]), "x")
        for key in ("shift+Insert", "ctrl+x", "BackSpace", "Delete"):
            self.desktop.run("xdotool", "key", "--window", str(self.program.x_windows()[0]), key)
        time.sleep(0.5)
        self.assertEqual(self.program.text("Memo1"), "41 42", "a change while unticked is not taken")
        focus = self.program.read()["focus"]
        self.program.click("SpeedButton1")
        self.program.wait_for_text("Memo1", "43 44", "the button's paste")
        self.assertEqual(self.program.text("Memo3"), "CD")
        self.assertEqual(self.program.read()["focus"], focus, "the button takes no focus")

    def check_ctrl_v_wherever_the_focus_is(self):
        """Ctrl+V pastes and converts as the button does, the focus staying
        where it is, Tab moving it on from the input box."""
        window = str(self.program.x_windows()[0])
        controls = self.program.controls()
        self.program.click("Memo1")
        for name, dump, raw in (("Memo1", "31 32", "12"), ("PageControl1", "33 34", "34"), ("Memo3", "35 36", "56"),
                                ("CheckBox1", "37 38", "78")):
            with self.subTest(focus=name):
                self.assertEqual(self.program.read()["focus"], controls[name]["handle"])
                self.desktop.copy(dump.encode())
                self.desktop.run("xdotool", "key", "--window", window, "ctrl+v")
                self.program.wait_for_text("Memo1", dump, "the paste of Ctrl+V")
                self.assertEqual(self.program.text("Memo3"), raw)
                self.assertEqual(self.program.read()["focus"], controls[name]["handle"])
                self.desktop.run("xdotool", "key", "--window", window, "Tab")
                time.sleep(0.2)

    def check_activation_from_another_program(self):
        self.other, self.other_window = self.desktop.other_program()
        self.desktop.copy(b"45 46")
        self.program.activate()
        self.program.wait_for_text("Memo1", "45 46", "the activation's paste")

    def check_the_limit_of_6000_characters(self):
        self.desktop.copy(("4344 " * 1200).encode())
        self.program.click("SpeedButton1")
        time.sleep(0.5)
        self.assertEqual(self.program.text("Memo1"), "45 46", "6000 characters are ignored")
        longest = ("4142 " * 1200)[:5999]
        self.desktop.copy(longest.encode())
        self.program.click("SpeedButton1")
        self.program.wait_for_text("Memo1", longest, "5999 characters")
        # Both views, the hidden one too, end at the end of their text, in view.
        controls = self.program.controls()
        for name, text in (("Memo3", "AB" * 1200), ("Memo2", "AB" * 1200)):
            view = controls[name]
            self.assertEqual(view["text"], text)
            self.assertEqual(view["selection"], [len(text), len(text)], name)
            self.assertGreater(view["lineCount"], 1)
            self.assertEqual(view["lastVisibleLine"], view["lineCount"] - 1, name)

    def on_top(self):
        return "_NET_WM_STATE_ABOVE" in self.desktop.output("xprop", "-id", str(self.program.x_windows()[0]),
                                                            "_NET_WM_STATE")

    def check_ticked_capture_on_top_and_about(self):
        self.program.click("CheckBox1")
        self.desktop.wait_for(lambda: self.program.read()["topmost"], "the window on top")
        self.assertTrue(self.program.controls()["CheckBox1"]["checked"])
        self.desktop.wait_for(self.on_top, "the X window above the others")
        # Another program active: its window stays below, and copies are taken.
        activate(self.desktop, self.other_window)
        self.desktop.copy(b"47 48")
        self.program.wait_for_text("Memo1", "47 48", "the capture of a copy while another program is active")
        self.assertEqual(self.desktop.active_window(), self.other_window)
        stacking = self.desktop.stacking()
        self.assertGreater(stacking.index(self.program.x_windows()[0]), stacking.index(self.other_window))
        # Minimised too.
        x_window = self.program.x_windows()[0]
        self.desktop.run("xdotool", "windowminimize", "--sync", str(x_window))
        self.desktop.copy(b"49 4A")
        self.program.wait_for_text("Memo1", "49 4A", "the capture of a copy while the window is minimised")
        self.desktop.run("xdotool", "windowmap", "--sync", str(x_window))

        self.program.activate()
        self.program.click("SpeedButton2")
        about = self.program.shown_message_box(TITLE, "the about message")
        self.assertIn(ABOUT_TEXT, [c["text"] for c in about["controls"]])
        self.assertFalse(shows_an_icon(about), "no icon")
        window = self.program.read()
        self.assertFalse(window["enabled"], "the main window takes no input")
        self.assertFalse(window["topmost"], "the main window out of the topmost band, behind the box")
        self.program.close_message_box(about)
        self.desktop.wait_for(lambda: self.program.read()["topmost"], "the window back on top")

        self.program.click("CheckBox1")
        self.desktop.wait_for(lambda: not self.program.read()["topmost"], "the window off the top")
        self.desktop.wait_for(lambda: not self.on_top(), "the X window off the top")

    def check_error_box_while_the_clipboard_is_held_open(self):
        shown = {name: self.program.text(name) for name in ("Memo1", "Memo2", "Memo3")}
        with self.wine.clipboard_held_open():
            for route in (lambda: self.program.click("SpeedButton1"), self.switch_to_the_program):
                route()
                box = self.program.shown_message_box(TITLE, "the error box")
                self.assertIn("Cannot open clipboard.", [c["text"] for c in box["controls"]])
                self.assertTrue(shows_an_icon(box), "the stop icon")
                self.assertFalse(self.program.read()["enabled"])
                self.program.close_message_box(box)
                self.assertTrue(self.program.read()["enabled"])
                self.assertEqual({name: self.program.text(name) for name in shown}, shown, "the views are kept")

    def check_errors_while_ticked(self):
        """The error box of the button while the program is active takes the
        window out of the topmost band while it is open; that of a change
        captured while another program is active leaves it there. Later
        changes are captured still."""
        shown = {name: self.program.text(name) for name in ("Memo1", "Memo2", "Memo3")}
        # Put on the clipboard while unticked, which takes nothing.
        with self.wine.clipboard_held_open("4B 4C") as change:
            self.program.activate()
            self.program.click("CheckBox1")
            self.desktop.wait_for(lambda: self.program.read()["topmost"], "the window on top")
            for route, active in ((lambda: self.program.click("SpeedButton1"), True),
                                  (lambda: self.change_while_another_program_is_active(change), False)):
                with self.subTest(active=active):
                    route()
                    box = self.program.shown_message_box(TITLE, "the error box")
                    self.assertIn("Cannot open clipboard.", [c["text"] for c in box["controls"]])
                    self.assertTrue(shows_an_icon(box), "the stop icon")
                    self.assertEqual(self.program.read()["topmost"], not active)
                    self.program.close_message_box(box)
                    self.desktop.wait_for(lambda: self.program.read()["topmost"], "the window on top again")
                    self.assertEqual({name: self.program.text(name) for name in shown}, shown, "the views are kept")
        self.desktop.copy(b"4D 4E")
        self.program.wait_for_text("Memo1", "4D 4E", "the capture of a later change")
        self.program.click("CheckBox1")
        self.desktop.wait_for(lambda: not self.program.read()["topmost"], "the window off the top")

    def change_while_another_program_is_active(self, change):
        activate(self.desktop, self.other_window)
        change()

    def switch_to_the_program(self):
        activate(self.desktop, self.other_window)
        time.sleep(0.3)
        # The activation's paste opens the box, which takes the focus.
        activate(self.desktop, self.program.x_windows()[0], lambda: self.program.message_box(TITLE))

    def check_keyboard_and_colours(self):
        # Where the code page is double-byte, an input method's keyboard
        # layout is installed and each text box switches layouts as it gains
        # and loses the focus: the focus goes where it is moved all the same.
        system = self.wine.probe("system", locale=self.locale)
        double_byte = self.locale == "zh_CN.UTF-8"
        self.assertEqual(system["ansiMaxCharSize"] == 2, double_byte)
        self.assertEqual(any(layout >> 28 == 0xE for layout in system["keyboardLayouts"]), double_byte)
        self.program.activate()
        window = self.program.x_windows()[0]
        controls = self.program.controls()
        self.program.click("Memo1")
        handles = {controls[name]["handle"]: name for name in ("Memo1", "PageControl1", "Memo3", "CheckBox1")}
        order = []
        for _ in range(4):
            self.desktop.run("xdotool", "key", "--window", str(window), "Tab")
            time.sleep(0.2)
            order.append(handles.get(self.program.read()["focus"]))
        self.assertEqual(order, ["PageControl1", "Memo3", "CheckBox1", "Memo1"])
        # Ctrl+Tab in the box of the page shown, its caret moved to the start:
        # the other page, the focus in its box, both carets at the end.
        self.desktop.run("xdotool", "key", "--window", str(window), "shift+Tab", "shift+Tab", "ctrl+Home")
        self.desktop.wait_for(lambda: self.program.controls()["Memo3"]["selection"] == [0, 0], "the caret at the start")
        self.desktop.run("xdotool", "key", "--window", str(window), "ctrl+Tab")
        self.desktop.wait_for(lambda: self.program.controls()["TabSheet2"]["visible"], "the page UTF8 Decode")
        controls = self.program.controls()
        self.assertFalse(controls["TabSheet1"]["visible"])
        self.assertEqual(self.program.read()["focus"], controls["Memo2"]["handle"])
        for name in ("Memo2", "Memo3"):
            end = len(controls[name]["text"])
            self.assertEqual(controls[name]["selection"], [end, end], name)
        self.assertEqual(self.pixel(controls["Memo2"]), tuple(system["infoColour"]))
        self.assertEqual(self.pixel(controls["Memo1"]), tuple(system["windowColour"]))

    def pixel(self, control):
        """The colour near the bottom left corner of a text box, where no text is."""
        left, top, right, bottom = control["rect"]
        x, y = left + 4, bottom - 5
        data = self.desktop.run("import", "-window", "root", "-crop", "1x1+%d+%d" % (x, y), "-depth", "8",
                                "rgb:-").stdout
        return tuple(data[:3])


class DumpModeTest(unittest.TestCase):
    """Lorvane.exe --dump, as the Start-menu entry "Lorvane (hex dumps)" starts it."""

    def setUp(self):
        self.wine = session()

    def start(self, *args, copied):
        self.wine.desktop.copy(copied)
        program = Lorvane(self.wine, args=args)
        self.addCleanup(program.kill)
        return program

    def start_on_the_http_request_frame(self):
        with open(HTTP_REQUEST_FRAME) as dump:
            frame = dump.read()
        program = self.start("--dump", copied=frame.encode())
        program.wait_for_text("Memo1", pasted(frame), "the frame pasted whole")
        return program

    def test_takes_a_whole_frame_a_dump_of_many_lines_and_dumps_shorter_than_65536_characters(self):
        program = self.start_on_the_http_request_frame()
        # Offsets and the text column are no data; read as hex text, the
        # offset 0000 would be two zero bytes.
        dump = "0000  47 45 54 20 2f 20 48 54   GET / HT\n0008  54 50 2f 31 2e 31         TP/1.1\n"
        self.wine.desktop.copy(dump.encode())
        program.click("SpeedButton1")
        program.wait_for_text("Memo1", pasted(dump), "the dump's paste")
        self.assertEqual((program.text("Memo3"), program.text("Memo2")), ("GET / HTTP/1.1", "GET / HTTP/1.1"))
        # Two packets: the second starts a new line, which an EDIT control
        # shows only after a CR.
        packets = "0000  41 42\n\n0000  43 44\n"
        self.wine.desktop.copy(packets.encode())
        program.click("SpeedButton1")
        program.wait_for_text("Memo1", pasted(packets), "two packets")
        self.assertEqual((program.text("Memo3"), program.text("Memo2")), ("AB\r\nCD", "AB\r\nCD"))
        # 65535 characters are taken, 65536 ignored: lines of pairs, each
        # line's bytes ending in CR LF, so that no view holds a line that
        # Wine's text boxes take seconds to wrap.
        line = "41 " * 14 + "0d 0a\n"
        longest = line * 1337 + "41 " * 7 + " "
        self.assertEqual(len(pasted(longest)), 65535)
        self.wine.desktop.copy((longest + " ").encode())
        program.click("SpeedButton1")
        time.sleep(0.5)
        self.assertEqual(program.text("Memo1"), pasted(packets), "65536 characters are ignored")
        self.wine.desktop.copy(longest.encode())
        program.click("SpeedButton1")
        program.wait_for_text("Memo1", pasted(longest), "65535 characters")
        self.assertEqual(program.text("Memo3"), ("A" * 14 + "\r\n") * 1337 + "A" * 7)
        self.assertEqual(program.close(), 0)

    def test_a_whole_tshark_frame_of_an_http_request_shows_its_request_line(self):
        program = self.start_on_the_http_request_frame()
        controls = program.controls()
        self.assertIn(REQUEST_LINE, controls["Memo3"]["text"], "Raw")
        self.assertIn(REQUEST_LINE, controls["Memo2"]["text"], "UTF8 Decode")


class RawToolTipTest(unittest.TestCase):
    """The tool tip of the tab "Raw" while the pointer rests on the tab."""

    def setUp(self):
        self.wine = session()

    def shown_tool_tip(self, program):
        """Rests the pointer on the tab "Raw", the first at the top left of
        the page control, and gives the tool tip's text once it shows."""
        left, top, _, _ = program.controls()["PageControl1"]["rect"]
        desktop = self.wine.desktop
        for x, y in ((left + 12, top + 8), (left + 13, top + 9)):
            desktop.run("xdotool", "mousemove", str(x), str(y))
        shown = lambda: [t["text"] for t in program.read()["toolTips"] if t["visible"]]
        desktop.wait_for(shown, "the tool tip")
        [text] = shown()
        desktop.run("xdotool", "mousemove", "0", "0")
        return text

    def test_names_the_code_page_and_the_mode(self):
        # A start in each way, with the bytes of "Привет" in windows-1251
        # and those of "中文" in windows-936 (GBK), each shown as the code
        # page named reads them.
        for args, tip, hex_text, raw in (
                ((), "Code page: windows-1252", "48 69", "Hi"),
                (("--code-page", "1251"), "Code page: 1251", "CF F0 E8 E2 E5 F2", "Привет"),
                (("--dump", "--code-page", "GBK"), "Code page: GBK; reads hex dumps", "0000  D6 D0 CE C4", "中文")):
            with self.subTest(args=args):
                self.wine.desktop.copy(hex_text.encode())
                program = Lorvane(self.wine, args=args)
                try:
                    program.wait_for_text("Memo1", hex_text, "the start-up paste")
                    self.assertEqual(program.text("Memo3"), raw)
                    self.assertEqual(self.shown_tool_tip(program), tip)
                    self.assertEqual(program.close(), 0)
                finally:
                    program.kill()


if __name__ == "__main__":
    unittest.main()
