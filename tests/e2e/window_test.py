"""End-to-end tests of the real lorvane binary's window on desktops of
several kinds: its stored outer bounds, a place on the screen in the
screen's own pixels, whatever frame the window manager draws (openbox's thin
borders, metacity's title bar alone, no window manager at all) and whatever
Qt's scaling, moved in whole where they would reach off a smaller screen;
its controls whole at 96, 144 and 192 dots per inch with Qt's own scaling on
and off; and its boxes with a dialog's close button alone."""

import contextlib
import subprocess
import unittest

from desktop import CLIPBOARD_OWNER, Desktop, Lorvane

QT_SCALING_OFF = {"QT_ENABLE_HIGHDPI_SCALING": "0"}

# The bar's controls, left and right edges at the designed size, in the
# bar's own coordinates, from left to right.
BAR_CONTROLS = (("Always On Top", 8, 105), ("Auto Convert", 128, 217), ("Paste & Convert", 222, 319), ("?", 319, 342))
BAR_HEIGHT = 23

STORED_BOUNDS = (589, 331, 351, 250)
# The screens, each under each window manager on one desktop; on the smaller
# the stored bounds fit at 96 and 144 dots per inch but not at 192.
SCREENS = ((1280, 800), (1920, 1080))
WINDOW_MANAGERS = ("openbox", "metacity")
RESOLUTIONS = (96, 144, 192)
QT_SCALING = ({}, QT_SCALING_OFF)
# Desktops of one case each: no window manager, and Qt's factor rounded up to
# 2 with the window scaled down by its font to make 1.5. Window manager,
# screen, dots per inch, Lorvane's environment and its outer size.
OTHER_CASES = ((None, (1920, 1080), 96, {}, (351, 250)),
               ("openbox", (1920, 1080), 144, {"QT_SCALE_FACTOR_ROUNDING_POLICY": "Round"}, (526, 375)))


def stored_size(dpi):
    """The stored outer size scaled to the resolution, to the nearest pixel."""
    return tuple(int(length * dpi / 96 + 0.5) for length in STORED_BOUNDS[2:])


def expected_bounds(screen, size):
    """The stored place, moved in where the window would reach off the screen."""
    return tuple(min(place, edge - length) for place, edge, length in zip(STORED_BOUNDS[:2], screen, size)) + size


def ink_runs(row_pixels, background, gap):
    """The runs of columns that hold a pixel unlike the background, runs
    closer than `gap` counted as one: (first, last) pairs."""
    runs = []
    for x, colours in enumerate(row_pixels):
        if any(max(abs(a - b) for a, b in zip(colour, background)) > 40 for colour in colours):
            if runs and x - runs[-1][1] <= gap:
                runs[-1][1] = x
            else:
                runs.append([x, x])
    return [tuple(run) for run in runs]


class WindowTest(unittest.TestCase):
    @staticmethod
    def start(stack, window_manager, dpi, env=None, screen=(1280, 1024)):
        """Lorvane on a desktop of its own; both end with `stack`."""
        desktop = Desktop(window_manager, dpi, screen="%dx%dx24" % screen)
        stack.callback(desktop.close)
        return desktop, WindowTest.start_on(stack, desktop, env)

    @staticmethod
    def start_on(stack, desktop, env):
        lorvane = Lorvane(desktop, env=env, outer_size=None)
        stack.callback(lorvane.close)
        return lorvane

    def client_picture(self, lorvane):
        """The window's client area as rows of (r, g, b) pixels."""
        width, height = lorvane.client()[2:]
        data = lorvane.desktop.run("import", "-window", str(lorvane.window), "-depth", "8", "rgb:-").stdout
        self.assertEqual(len(data), width * height * 3)
        return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                for y in range(height)]

    def check_bar(self, lorvane, scale):
        """The bar stands at the bottom at its scaled height, and each of its
        four controls is drawn whole where the scaled layout puts it."""
        lorvane.desktop.run("xdotool", "mousemove", "0", "0")
        pixels = self.client_picture(lorvane)
        height = len(pixels)
        background = pixels[height - 1 - round(4 * scale)][round(112 * scale)]
        # The bar's sunken bevel draws a line along its top, where the scaled
        # height puts it give or take the rounding of Qt's units.
        expected_top = height - round(BAR_HEIGHT * scale)
        lines = [y for y in range(expected_top - 1, expected_top + 2)
                 if sum(p != background for p in pixels[y]) > 0.9 * len(pixels[y])]
        self.assertTrue(lines, "no bar top near row %d of %d" % (expected_top, height))
        top = lines[0]
        inner = range(top + round(2 * scale), height - round(2 * scale))
        columns = [[pixels[y][x] for y in inner] for x in range(round(2 * scale), len(pixels[0]) - round(2 * scale))]
        runs = [(first + round(2 * scale), last + round(2 * scale))
                for first, last in ink_runs(columns, background, gap=round(8 * scale))]
        self.assertEqual(len(runs), len(BAR_CONTROLS), "bar drawn as %s" % runs)
        for (caption, left, right), (first, last) in zip(BAR_CONTROLS, runs):
            self.assertTrue(left * scale - 1 <= first and last <= right * scale + 1,
                            "%s drawn at %d..%d, not within %d..%d" % (caption, first, last, left * scale,
                                                                     right * scale))

    def check_placement(self, lorvane, screen, expected, slack):
        """The outer rectangle, frame included, lies whole on the screen and
        at the bounds expected, within `slack` pixels where one of Qt's units
        is more than one pixel: Qt's units reach only some pixels, and where
        a unit is 1.5 pixels Qt asks the window manager for sizes in steps of
        two."""
        near = lambda: all(abs(a - b) <= slack for a, b in zip(lorvane.frame(), expected))
        with contextlib.suppress(AssertionError):
            lorvane.desktop.wait_for(near, "the outer bounds")
        x, y, width, height = frame = lorvane.frame()
        self.assertTrue(near(), "outer bounds %s, not %s" % (frame, expected))
        self.assertTrue(x >= 0 and y >= 0 and x + width <= screen[0] and y + height <= screen[1],
                        "outer bounds %s reach off the screen" % (frame,))

    def check_frame(self, lorvane, window_manager):
        extents = lorvane.frame_extents()
        if window_manager is None:
            self.assertIsNone(extents)
        elif window_manager == "metacity":
            self.assertEqual((extents[0], extents[1], extents[3]), (0, 0, 0), "metacity's frame")

    def test_opens_whole_at_its_stored_place_with_whole_controls(self):
        for screen in SCREENS:
            for window_manager in WINDOW_MANAGERS:
                with contextlib.ExitStack() as desktop_stack:
                    desktop = Desktop(window_manager, screen="%dx%dx24" % screen)
                    desktop_stack.callback(desktop.close)
                    for dpi in RESOLUTIONS:
                        desktop.set_dpi(dpi)
                        for env in QT_SCALING:
                            with self.subTest(screen=screen, window_manager=window_manager, dpi=dpi, env=env), \
                                    contextlib.ExitStack() as stack:
                                lorvane = self.start_on(stack, desktop, env)
                                ratio = 1 if env else dpi / 96
                                expected = expected_bounds(screen, stored_size(dpi))
                                self.check_placement(lorvane, screen, expected, 0 if ratio == 1 else 1)
                                self.check_frame(lorvane, window_manager)
                                self.check_bar(lorvane, dpi / 96)

    def test_opens_at_its_stored_place_without_a_window_manager_and_with_qts_factor_rounded(self):
        for window_manager, screen, dpi, env, size in OTHER_CASES:
            with self.subTest(window_manager=window_manager, dpi=dpi, env=env), contextlib.ExitStack() as stack:
                desktop, lorvane = self.start(stack, window_manager, dpi, env, screen)
                self.check_placement(lorvane, screen, expected_bounds(screen, size), 0 if dpi == 96 else 1)
                self.check_frame(lorvane, window_manager)
                self.check_bar(lorvane, dpi / 96)

    @staticmethod
    def bar_point(lorvane, x):
        """A point of the bar at the designed size, whatever the frame leaves of the window's height."""
        return x, lorvane.client()[3] - BAR_HEIGHT // 2

    def allowed_actions(self, desktop, box):
        return desktop.output("xprop", "-id", str(box), "_NET_WM_ALLOWED_ACTIONS", "_MOTIF_WM_HINTS")

    def check_dialog_decorations(self, desktop, box):
        properties = self.allowed_actions(desktop, box)
        self.assertIn("_NET_WM_ACTION_CLOSE", properties)
        for action in ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"):
            self.assertNotIn(action, properties)
        motif = properties.split("_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = ")[1].split(",")
        minimise, maximise = 0x8, 0x10
        self.assertEqual(int(motif[1], 16) & (minimise | maximise), 0, properties)

    def test_boxes_have_a_close_button_alone(self):
        for window_manager in ("openbox", "metacity"):
            with self.subTest(window_manager=window_manager), contextlib.ExitStack() as stack:
                desktop, lorvane = self.start(stack, window_manager, None)
                lorvane.activate()
                lorvane.click(self.bar_point(lorvane, 330))
                desktop.wait_for(lorvane.error_boxes, "the about message")
                self.check_dialog_decorations(desktop, lorvane.error_boxes()[0])
                desktop.run("xdotool", "key", "Escape")
                desktop.wait_for(lambda: not lorvane.error_boxes(), "the about message to close")

                owner = subprocess.Popen([CLIPBOARD_OWNER, "stall"], env=desktop.env, stdout=subprocess.PIPE)
                stack.callback(owner.wait)
                stack.callback(owner.kill)
                self.assertEqual(owner.stdout.readline(), b"ready\n")
                lorvane.click(self.bar_point(lorvane, 270))
                desktop.wait_for(lorvane.error_boxes, "the error box", timeout=8)
                self.check_dialog_decorations(desktop, lorvane.error_boxes()[0])
                lorvane.close_error_box()


if __name__ == "__main__":
    unittest.main(verbosity=2)
