"""End-to-end tests of the real lorvane binary on Wayland desktops: mutter
(GNOME) and KWin (KDE) nested in Xvfb, Lorvane through XWayland as it starts
by default and natively when the user asks for it; and the start without any
display. The boxes are read through the accessibility bus, so that reading
them never touches the clipboard."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from compositor import NestedCompositor, wait_for
from desktop import ALWAYS_ON_TOP, LORVANE, MEMO1, client_point

OTHER_PROGRAM = ("300x200+900+500", (1050, 600))
NEW_WINDOW = "400x300+500+250"


class Lorvane:
    """The program on a nested compositor, read through the accessibility bus."""

    def __init__(self, compositor, *args, **env):
        self.compositor = compositor
        self.process = compositor.spawn(LORVANE, *args, **env)
        self.state()

    def state(self):
        return wait_for(lambda: self.compositor.accessible(self.process.pid), "Lorvane on the accessibility bus")

    def tick_through_accessibility(self):
        self.compositor.accessible(self.process.pid, "toggle", "Always On Top")
        wait_for(lambda: self.state()["ticked"]["Always On Top"], "Always On Top to be ticked")

    def view(self):
        return self.state()["texts"]["Raw text"]

    def shows(self, text):
        wait_for(lambda: self.view() == text, "the view to show %r" % text)

    def active(self):
        return self.state()["active"]

    def x_window(self):
        windows = self.compositor.x_windows("^Lorvane$")
        return windows[0] if windows else None

    def click(self, point):
        """A click into an X client's window, at a point of its client area."""
        x, y, _, height = self.compositor.x_client_area(self.x_window())
        dx, dy = client_point(point, height)
        self.compositor.click(x + dx, y + dy)

    def click_always_on_top(self, ticked):
        self.click(ALWAYS_ON_TOP)
        wait_for(lambda: self.state()["ticked"]["Always On Top"] == ticked, "Always On Top to change")


class CompositorTestCase(unittest.TestCase):
    kind = None

    def setUp(self):
        if not shutil.which({"mutter": "mutter", "kwin": "kwin_wayland"}[self.kind]):
            self.skipTest(self.kind + " is not installed")
        self.compositor = NestedCompositor(self.kind)
        self.addCleanup(self.compositor.close)

    def start(self, *args, **env):
        return Lorvane(self.compositor, *args, **env)

    def x_program(self, geometry):
        """Maps another X program's window; the compositor activates it."""
        before = set(self.compositor.x_windows("^xmessage$"))
        self.compositor.spawn("xmessage", "-geometry", geometry, "another program")
        return wait_for(lambda: set(self.compositor.x_windows("^xmessage$")) - before, "the window").pop()

    def wayland_program(self):
        """Starts a program with a window of Wayland's own (Lorvane, natively)
        and gives a point in its window; the picture tells where it is, so
        it starts before any other window."""
        empty = os.path.join(self.compositor.folder.name, "empty.png")
        shown = os.path.join(self.compositor.folder.name, "shown.png")
        self.compositor.picture(empty)
        program = self.start(QT_QPA_PLATFORM="wayland")
        wait_for(program.active, "the Wayland program to be active")
        self.compositor.picture(shown)
        x, y, _, _ = self.compositor.changed_area(empty, shown)
        return program, (x + 100, y + 60)

    def other_program_active(self, lorvane):
        """Another program's window, activated by a click into it."""
        window = self.x_program(OTHER_PROGRAM[0])
        self.compositor.click(*OTHER_PROGRAM[1])
        wait_for(lambda: not lorvane.active(), "Lorvane to be inactive")
        return window


class WaylandDesktopCases:
    """What every Wayland desktop here must give."""

    def test_by_default_it_is_an_x_client_and_its_user_chooses_otherwise(self):
        self.compositor.copy_in_wayland_client(b"41 42")
        for args, env, x_client in (((), {}, True), (("-platform", "wayland"), {}, False),
                                    ((), {"QT_QPA_PLATFORM": "wayland"}, False)):
            with self.subTest(args=args, env=env):
                lorvane = self.start(*args, **env)
                lorvane.shows("AB")
                self.assertEqual(lorvane.x_window() is not None, x_client)
                lorvane.process.kill()
                lorvane.process.wait()

    def test_ticked_it_captures_copies_of_wayland_and_x_programs_in_the_background(self):
        self.compositor.copy_in_wayland_client(b"41 42")
        lorvane = self.start()
        lorvane.shows("AB")
        lorvane.click_always_on_top(True)
        self.other_program_active(lorvane)
        self.compositor.copy_in_wayland_client(b"31 32")
        lorvane.shows("12")
        self.compositor.copy_in_x_client(b"33 34")
        lorvane.shows("34")
        self.assertFalse(lorvane.active())

    def test_ticked_it_stays_above_a_new_window_and_unticked_goes_below_it(self):
        lorvane = self.start()
        lorvane.click_always_on_top(True)
        above = self.x_program(NEW_WINDOW)
        stacking = wait_for(lambda: above in self.compositor.stacking() and self.compositor.stacking(),
                            "the new window in the stack")
        self.assertGreater(stacking.index(lorvane.x_window()), stacking.index(above), stacking)
        lorvane.click_always_on_top(False)
        wait_for(lambda: self.compositor.stacking().index(lorvane.x_window())
                 < self.compositor.stacking().index(above), "Lorvane below the new window")

    def test_natively_losing_the_focus_keeps_the_views(self):
        self.compositor.copy_in_wayland_client(b"41 42")
        lorvane, inside = self.wayland_program()
        lorvane.shows("AB")
        lorvane.tick_through_accessibility()
        self.other_program_active(lorvane)
        # The compositor withholds the clipboard from a window that loses the
        # focus after a click activated it.
        self.compositor.copy_in_wayland_client(b"43 44")
        for _ in range(2):
            self.compositor.click(*inside)
            lorvane.shows("CD")
            wait_for(lorvane.active, "Lorvane to be active")
            self.compositor.click(*OTHER_PROGRAM[1])
            wait_for(lambda: not lorvane.active(), "Lorvane to be inactive")
            # The compositor's notice comes before the loss of the focus, so
            # it has been handled by now.
            self.assertEqual(lorvane.state()["texts"], {"Hex input": "43 44", "Raw text": "CD", "UTF-8 text": "CD"})

    def test_unticked_an_activation_pastes_what_was_copied_meanwhile(self):
        # KWin hands the clipboard over to X only after the activation.
        self.compositor.copy_in_wayland_client(b"41 42")
        lorvane = self.start()
        lorvane.shows("AB")
        self.other_program_active(lorvane)
        for text, view in ((b"43 44", "CD"), (b"45 46", "EF")):
            self.compositor.copy_in_wayland_client(text)
            lorvane.click(MEMO1)
            lorvane.shows(view)
            self.compositor.click(*OTHER_PROGRAM[1])
            wait_for(lambda: not lorvane.active(), "Lorvane to be inactive")


class MutterTest(WaylandDesktopCases, CompositorTestCase):
    kind = "mutter"


class KWinTest(WaylandDesktopCases, CompositorTestCase):
    kind = "kwin"

    def test_ticked_it_keeps_the_views_while_a_wayland_program_is_active(self):
        _, inside = self.wayland_program()
        self.compositor.copy_in_wayland_client(b"41 42")
        lorvane = self.start()
        lorvane.shows("AB")
        lorvane.click_always_on_top(True)
        # KWin takes the clipboard away from X programs: they see no owner.
        self.compositor.click(*inside)
        wait_for(lambda: not lorvane.active(), "Lorvane to be inactive")
        time.sleep(1)
        self.assertEqual(lorvane.view(), "AB")
        self.compositor.copy_in_x_client(b"33 34")
        lorvane.shows("34")


class NoDisplayTest(unittest.TestCase):
    def test_without_a_display_to_reach_it_names_the_displays_tried_in_one_line_and_exits_with_one(self):
        with tempfile.TemporaryDirectory() as runtime_dir:
            base = {k: v for k, v in os.environ.items()
                    if not k.startswith(("WAYLAND_", "QT_QPA")) and k not in ("DISPLAY", "XAUTHORITY")}
            base["XDG_RUNTIME_DIR"] = runtime_dir
            wayland_0 = "wayland on '%s/wayland-0'" % runtime_dir
            for args, env, tried in (
                    ((), {}, "xcb with no DISPLAY set, " + wayland_0),
                    ((), {"DISPLAY": ":4095"}, "xcb on display ':4095', " + wayland_0),
                    (("-display", ":4094"), {"DISPLAY": ":4095"}, "xcb on display ':4094', " + wayland_0),
                    ((), {"QT_QPA_PLATFORM": "xcb", "DISPLAY": ":255"}, "xcb on display ':255'"),
                    (("-platform", "wayland"), {"WAYLAND_DISPLAY": "no-such-socket"},
                     "wayland on '%s/no-such-socket'" % runtime_dir),
                    (("-platform", "wayland"), {"XDG_RUNTIME_DIR": ""}, "wayland with no XDG_RUNTIME_DIR set")):
                with self.subTest(args=args, env=env):
                    environment = {k: v for k, v in dict(base, **env).items() if v}
                    result = subprocess.run([LORVANE, *args], env=environment, capture_output=True, text=True,
                                            timeout=30)
                    self.assertEqual((result.returncode, result.stderr),
                                     (1, "lorvane: no display to show the window on (tried %s)\n" % tried))


if __name__ == "__main__":
    unittest.main(verbosity=2)
