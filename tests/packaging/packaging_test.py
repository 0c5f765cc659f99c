"""The desktop metadata validates, the install puts every file in its
standard place, the .deb passes lintian and carries the version record, its
dependencies, its manual pages and the facts stated once in the project, the
filter finds its ICU plugin where both install it, and the Windows icon holds
every size."""

import os
import re
import struct
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

BUILD = os.environ["LORVANE_BUILD_DIR"]
APP_ID = os.environ["LORVANE_APP_ID"]
VERSION = os.environ["LORVANE_VERSION"]
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DESKTOP_ENTRY = os.path.join(BUILD, "res", APP_ID + ".desktop")
METAINFO = os.path.join(BUILD, "res", APP_ID + ".metainfo.xml")
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
WINDOWS_ICON_SIZES = (16, 20, 24, 32, 40, 48, 64, 96, 128, 256)
MANUAL_PAGES = ("usr/share/man/man1/lorvane.1.gz", "usr/share/man/man1/lorvane-convert.1.gz")


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=300, **kwargs)


def words(text):
    return " ".join(text.split())


def png_size(path):
    with open(path, "rb") as picture:
        header = picture.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", header[16:24])


def desktop_field(name):
    with open(DESKTOP_ENTRY) as entry:
        return re.search("^%s=(.*)$" % name, entry.read(), re.MULTILINE).group(1)


def convert_to_windows_1252(program):
    """lorvane-convert's rendering of "é", which it converts through ICU's
    code pages, in a plugin that it finds from where it is installed."""
    return subprocess.run([program, "--utf8", "--code-page", "windows-1252"], input=b"C3 A9",
                          capture_output=True, timeout=60)


def render_manual_page(path):
    return run("man", "--warnings", "--encoding=UTF-8", "--local-file", path,
               env=dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80"))


class PackagingTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.packages = tempfile.TemporaryDirectory()
        cls.cpack = run("cpack", "-G", "DEB", "-B", cls.packages.name, cwd=BUILD)
        arch = run("dpkg", "--print-architecture").stdout.strip()
        cls.arch = arch
        cls.deb = os.path.join(cls.packages.name, "lorvane_%s_%s.deb" % (VERSION, arch))
        cls.unpacked = os.path.join(cls.packages.name, "unpacked")
        if os.path.isfile(cls.deb):
            run("dpkg-deb", "--extract", cls.deb, cls.unpacked)

    @classmethod
    def tearDownClass(cls):
        cls.packages.cleanup()

    def setUp(self):
        self.assertEqual(self.cpack.returncode, 0, self.cpack.stdout + self.cpack.stderr)
        self.assertTrue(os.path.isfile(self.deb), os.listdir(self.packages.name))

    def control_field(self, name):
        return run("dpkg-deb", "--field", self.deb, name).stdout

    def test_desktop_entry_validates_without_a_hint(self):
        result = run("desktop-file-validate", DESKTOP_ENTRY)
        self.assertEqual((result.returncode, result.stdout), (0, ""), result.stderr)

    def test_metainfo_validates(self):
        result = run("appstreamcli", "validate", "--no-net", METAINFO)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_lintian_finds_no_error_or_warning(self):
        result = run("lintian", "--fail-on", "error,warning", self.deb)
        tags = [line for line in result.stdout.splitlines() if re.match("[EW]: ", line)]
        self.assertEqual(tags, [])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_install_puts_every_file_in_its_place(self):
        with tempfile.TemporaryDirectory() as prefix:
            result = run("cmake", "--install", BUILD, "--prefix", prefix)
            self.assertEqual(result.returncode, 0, result.stderr)
            for path in ("bin/lorvane", "bin/lorvane-convert"):
                self.assertTrue(os.access(os.path.join(prefix, path), os.X_OK), path)
            for path in ("share/applications/%s.desktop" % APP_ID, "share/metainfo/%s.metainfo.xml" % APP_ID,
                         "share/icons/hicolor/scalable/apps/%s.svg" % APP_ID, "share/doc/lorvane/copyright",
                         "share/doc/lorvane/changelog.gz", *(page[len("usr/"):] for page in MANUAL_PAGES)):
                self.assertTrue(os.path.isfile(os.path.join(prefix, path)), path)
            for size in ICON_SIZES:
                picture = os.path.join(prefix, "share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID))
                self.assertEqual(png_size(picture), (size, size))
            self.assertEqual(desktop_field("Icon"), APP_ID)
            # One main category, so that the menus list it once.
            self.assertEqual(desktop_field("Categories"), "Utility;TextTools;")
            converted = convert_to_windows_1252(os.path.join(prefix, "bin/lorvane-convert"))
            self.assertEqual((converted.returncode, converted.stdout, converted.stderr), (0, b"\xe9", b""))

    def test_deb_carries_the_version_and_its_dependencies(self):
        self.assertEqual(self.control_field("Package").strip(), "lorvane")
        self.assertEqual(self.control_field("Version").strip(), VERSION)
        self.assertEqual(self.control_field("Architecture").strip(), self.arch)
        self.assertEqual(self.control_field("Section").strip(), "net")
        self.assertEqual(self.control_field("Priority").strip(), "optional")
        for dependency in ("libqt6widgets6", "libqt6gui6", "libicu72", "libxcb-xfixes0", "qt6-qpa-plugins"):
            self.assertIn(dependency, self.control_field("Depends"))
        for path in ("usr/bin/lorvane", "usr/share/applications/%s.desktop" % APP_ID, *MANUAL_PAGES):
            self.assertTrue(os.path.isfile(os.path.join(self.unpacked, path)), path)
        converted = convert_to_windows_1252(os.path.join(self.unpacked, "usr/bin/lorvane-convert"))
        self.assertEqual((converted.returncode, converted.stdout, converted.stderr), (0, b"\xe9", b""))

    def test_summary_and_description_are_the_projects_own(self):
        synopsis, _, extended = self.control_field("Description").partition("\n")
        summary = desktop_field("Comment")
        metainfo = ElementTree.parse(METAINFO).getroot()
        self.assertEqual(metainfo.findtext("summary"), summary)
        self.assertEqual(synopsis.strip(), summary)
        with open(os.path.join(SOURCE, "res", "description.txt")) as description:
            paragraphs = [words(paragraph) for paragraph in description.read().split("\n\n")]
        self.assertEqual([words(p.text) for p in metainfo.find("description").findall("p")], paragraphs)
        self.assertEqual([words(p) for p in re.split(r"\n \.\n", extended.rstrip("\n"))], paragraphs)

    def test_manual_pages_render_and_name_every_option(self):
        for page, program in zip(MANUAL_PAGES, ("lorvane", "lorvane-convert")):
            with self.subTest(program):
                rendered = render_manual_page(os.path.join(self.unpacked, page))
                self.assertEqual(rendered.returncode, 0, rendered.stderr)
                self.assertEqual(rendered.stderr, "")
                for section in ("NAME", "SYNOPSIS", "OPTIONS", "EXIT STATUS", "EXAMPLES"):
                    self.assertRegex(rendered.stdout, "(?m)^%s$" % section)
                options = re.search(r"(?ms)^OPTIONS$(.*?)^[A-Z]", rendered.stdout).group(1)
                usage = run(os.path.join(self.unpacked, "usr/bin", program), "--help").stdout
                for option in sorted(set(re.findall(r"--[a-z][a-z0-9-]*", usage))):
                    self.assertRegex(options, r"(?m)^ +(.*, )?%s\b" % option)

    def test_windows_icon_holds_every_size(self):
        with open(os.path.join(BUILD, "res", "MAINICON.ico"), "rb") as ico:
            data = ico.read()
        reserved, kind, count = struct.unpack_from("<HHH", data)
        self.assertEqual((reserved, kind), (0, 1))
        sizes = []
        for index in range(count):
            width, height, _, _, _, bits, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * index)
            size = width or 256
            self.assertEqual((height or 256, bits), (size, 32))
            picture = data[offset:offset + length]
            is_png = picture.startswith(b"\x89PNG")
            self.assertEqual(is_png, size > 64, size)
            if not is_png:
                self.assertEqual(struct.unpack_from("<Iii", picture), (40, size, 2 * size))
            sizes.append(size)
        self.assertEqual(sizes, list(WINDOWS_ICON_SIZES))


if __name__ == "__main__":
    unittest.main(verbosity=2)
