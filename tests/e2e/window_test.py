"""End-to-end tests of the real lorvane binary's window on desktops of
several kinds: its stored outer bounds whatever frame the window manager
draws (openbox's thin borders, metacity's title bar alone, no window manager
at all), its controls whole at 96 and 192 dots per inch with Qt's own
scaling on and off, and its boxes with a dialog's close button alone."""

import contextlib
import subprocess
import unittest

from desktop import CLIPBOARD_OWNER, Desktop, Lorvane

SCREEN = "2560x1600x24"
QT_SCALING_OFF = {"QT_ENABLE_HIGHDPI_SCALING": "0"}

# The bar's controls, left and right edges at the designed size, in the
# bar's own coordinates, from left to right.
BAR_CONTROLS = (("Always On Top", 8, 105), ("Auto Convert", 128, 217), ("Paste & Convert", 222, 319), ("?", 319, 342))
BAR_HEIGHT = 23

# Window manager, dots per inch, Lorvane's environment, the outer bounds
# expected in screen pixels, and the slack in them. Under Qt's scaling the
# stored position is in Qt's units, so it moves with the scale; without it
# the window places itself in screen pixels. Either way the window's size
# follows the resolution. Where one of Qt's units is two screen pixels, the
# scaled size and a frame that is not whole in those units each round.
GEOMETRY_CASES = (
    ("openbox", 96, {}, (589, 331, 351, 250), 0),
    ("metacity", 96, {}, (589, 331, 351, 250), 0),
    (None, 96, {}, (589, 331, 351, 250), 0),
    ("openbox", 192, {}, (1178, 662, 702, 500), 2),
    ("openbox", 192, QT_SCALING_OFF, (589, 331, 702, 500), 0),
    ("metacity", 192, {}, (1178, 662, 702, 500), 2),
    ("metacity", 192, QT_SCALING_OFF, (589, 331, 702, 500), 0),
    # Qt's factor rounded up to 2 and the window scaled down by its font to make 1.5.
    ("openbox", 144, {"QT_SCALE_FACTOR_ROUNDING_POLICY": "Round"}, (1178, 662, 526, 375), 2),
)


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
    def start(stack, window_manager, dpi, env=None):
        """Lorvane on a desktop of its own; both end with `stack`."""
        desktop = Desktop(window_manager, dpi, screen=SCREEN)
        stack.callback(desktop.close)
        lorvane = Lorvane(desktop, env=env, outer_size=None)
        stack.callback(lorvane.close)
        return desktop, lorvane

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

    def test_stored_bounds_and_whole_controls_on_every_desktop(self):
        for window_manager, dpi, env, bounds, slack in GEOMETRY_CASES:
            with self.subTest(window_manager=window_manager, dpi=dpi, env=env), contextlib.ExitStack() as stack:
                desktop, lorvane = self.start(stack, window_manager, dpi, env)
                near = lambda: all(abs(a - b) <= slack for a, b in zip(lorvane.frame(), bounds))
                desktop.wait_for(near, "the outer bounds %s" % (bounds,))
                extents = lorvane.frame_extents()
                if window_manager is None:
                    self.assertIsNone(extents)
                elif window_manager == "metacity":
                    self.assertEqual((extents[0], extents[1], extents[3]), (0, 0, 0), "metacity's frame")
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
