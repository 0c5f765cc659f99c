"""What build-windows.sh hands out, read under Wine: the version record,
icon and manifest of Lorvane.exe as Windows reads them, the zip, and the
installer, which installs, registers and uninstalls silently."""

import os
import re
import unittest
import zipfile

from wine import EXE, session

BUILD = os.environ["LORVANE_BUILD_DIR"]
VERSION = os.environ["LORVANE_VERSION"]
PRODUCT_VERSION = os.environ["LORVANE_PRODUCT_VERSION"]
PACKAGE = os.path.join(BUILD, "lorvane-%s-win64" % VERSION)

VS_FF_PRERELEASE = 0x2
VFT_APP = 0x1
CHINESE_PRC = 2052
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"

INSTALL_FOLDER = r"C:\Program Files\Lorvane"
START_MENU_ENTRY = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Lorvane.lnk"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lorvane"


def read(path):
    with open(path, "rb") as file:
        return file.read()


class ResourcesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.resources = session().probe("resources", EXE)

    def test_version_record(self):
        version = self.resources["version"]
        self.assertEqual((version["fileVersion"], version["productVersion"]), (VERSION, VERSION))
        self.assertEqual((version["flags"], version["fileType"]), (VS_FF_PRERELEASE, VFT_APP))
        [translation] = version["translations"]
        self.assertEqual((translation["language"], translation["codePage"]), (CHINESE_PRC, 936))
        strings = translation["strings"]
        self.assertEqual((strings.pop("FileVersion"), strings.pop("ProductVersion"), strings.pop("ProductName")),
                         (VERSION, PRODUCT_VERSION, "Lorvane"))
        self.assertEqual(set(strings.values()), {""}, "the other text fields are empty")
        self.assertEqual(self.resources["versionLanguages"], [CHINESE_PRC])
        self.assertEqual(self.resources["description"], "Lorvane")

    def test_icon_has_every_size_in_chinese_prc(self):
        self.assertEqual(self.resources["iconLanguages"], [CHINESE_PRC])
        self.assertEqual(self.resources["iconSizes"], [16, 20, 24, 32, 40, 48, 64, 96, 128, 256])

    def test_manifest_asks_for_common_controls_6_and_per_monitor_dpi_awareness_on_windows_10(self):
        manifest = self.resources["manifest"]
        self.assertRegex(manifest, r'name="Microsoft\.Windows\.Common-Controls" version="6\.0\.0\.0"')
        self.assertIn(">PerMonitorV2, PerMonitor</dpiAwareness>", manifest)
        self.assertIn(">true/pm</dpiAware>", manifest)
        self.assertEqual(re.findall(r'<supportedOS Id="([^"]*)"', manifest), [WINDOWS_10_AND_11])


class ZipTest(unittest.TestCase):
    def test_holds_the_program_and_a_read_me(self):
        with zipfile.ZipFile(PACKAGE + ".zip") as package:
            self.assertEqual(package.namelist(), ["Lorvane.exe", "ReadMe.txt"])
            self.assertEqual(package.read("Lorvane.exe"), read(EXE))
            read_me = package.read("ReadMe.txt")
        # Notepad takes a text with this mark at its start for UTF-8.
        self.assertTrue(read_me.startswith(b"\xef\xbb\xbf"))
        read_me = read_me.decode("utf-8-sig")
        self.assertIn("Lorvane %s for Windows" % PRODUCT_VERSION, read_me)
        self.assertNotIn("\n", read_me.replace("\r\n", ""), "Windows line ends")


class InstallerTest(unittest.TestCase):
    def setUp(self):
        self.wine = session()
        # The installer refuses the Windows 7 that Wine reports by default.
        self.wine.run("reg", "add", r"HKCU\Software\Wine\AppDefaults\%s" % os.path.basename(PACKAGE + "-setup.exe"),
                      "/v", "Version", "/d", "win10", "/f")

    def installed(self, path):
        return os.path.exists(self.wine.windows_path(path))

    def test_installs_registers_and_uninstalls_silently(self):
        self.wine.run(PACKAGE + "-setup.exe", "/S", timeout=120)
        self.assertEqual(read(self.wine.windows_path(INSTALL_FOLDER + r"\Lorvane.exe")), read(EXE))
        self.assertTrue(self.installed(START_MENU_ENTRY))
        entry = self.wine.registry_values(UNINSTALL_KEY)
        self.assertEqual({name: entry.get(name) for name in ("DisplayName", "DisplayVersion", "Publisher",
                                                              "UninstallString")},
                         {"DisplayName": "Lorvane", "DisplayVersion": VERSION, "Publisher": "Lorvane developers",
                          "UninstallString": '"%s\\uninstall.exe"' % INSTALL_FOLDER})
        installed_version = self.wine.probe("resources", INSTALL_FOLDER + r"\Lorvane.exe")["version"]
        self.assertEqual(installed_version["fileVersion"], VERSION)

        # The uninstaller runs a copy of itself from the temporary folder and
        # returns at once; that copy removes everything.
        self.wine.run(INSTALL_FOLDER + r"\uninstall.exe", "/S", timeout=120)
        self.wine.desktop.wait_for(lambda: not self.installed(INSTALL_FOLDER), "the program folder to go", 30)
        self.assertFalse(self.installed(START_MENU_ENTRY))
        self.assertEqual(self.wine.registry_values(UNINSTALL_KEY), {})


if __name__ == "__main__":
    unittest.main()
