"""What build-windows.sh hands out, read under Wine: the version record,
icon and manifest of Lorvane.exe as Windows reads them, the zip, and the
installer, both with the filter lorvane-convert.exe beside the program; the
installer which installs, registers and uninstalls, silently and as a user
runs it, with Lorvane running from the install folder or not, and refuses
Windows before 10."""

import os
import re
import signal
import unittest
import zipfile

from wine import EXE, MESSAGE_BOX_CLASS, Lorvane, activate, session

BUILD = os.environ["LORVANE_BUILD_DIR"]
VERSION = os.environ["LORVANE_VERSION"]
PRODUCT_VERSION = os.environ["LORVANE_PRODUCT_VERSION"]
PACKAGE = os.path.join(BUILD, "lorvane-%s-win64" % VERSION)
INSTALLER = PACKAGE + "-setup.exe"
FILTER = os.path.join(BUILD, "lorvane-convert.exe")

VS_FF_PRERELEASE = 0x2
VFT_APP = 0x1
CHINESE_PRC = 2052
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"

INSTALL_FOLDER = r"C:\Program Files\Lorvane"
INSTALLED_EXE = INSTALL_FOLDER + r"\Lorvane.exe"
INSTALLED_FILTER = INSTALL_FOLDER + r"\lorvane-convert.exe"
# The install folder's files, sorted as Python sorts them.
INSTALLED_FILES = ["Lorvane.exe", "lorvane-convert.exe", "uninstall.exe"]
# Those of an older installation, whose program was named lorvane.exe.
OLDER_INSTALLED_FILES = ["lorvane-convert.exe", "lorvane.exe", "uninstall.exe"]
START_MENU = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs"
# The Start-menu entries and the arguments each starts the program with.
START_MENU_ENTRIES = {"Lorvane (hex dumps).lnk": "--dump", "Lorvane.lnk": ""}
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lorvane"

# The captions of the installer's and the uninstaller's boxes; their windows
# add the page's name.
SETUP_CAPTION = "Lorvane %s Setup" % PRODUCT_VERSION
UNINSTALL_CAPTION = "Lorvane %s Uninstall" % PRODUCT_VERSION
ASKED_TO_CLOSE = "Lorvane is running. Close it, then choose Retry."
ABORTED_BY_SCRIPT = 2
ENTRIES = sorted(START_MENU_ENTRIES)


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
    def test_holds_the_program_the_filter_and_a_read_me(self):
        with zipfile.ZipFile(PACKAGE + ".zip") as package:
            self.assertEqual(package.namelist(), ["Lorvane.exe", "lorvane-convert.exe", "ReadMe.txt"])
            self.assertEqual(package.read("Lorvane.exe"), read(EXE))
            self.assertEqual(package.read("lorvane-convert.exe"), read(FILTER))
            read_me = package.read("ReadMe.txt")
        # Notepad takes a text with this mark at its start for UTF-8.
        self.assertTrue(read_me.startswith(b"\xef\xbb\xbf"))
        read_me = read_me.decode("utf-8-sig")
        self.assertIn("Lorvane %s for Windows" % PRODUCT_VERSION, read_me)
        self.assertIn("lorvane-convert --help", read_me)
        self.assertNotIn("\n", read_me.replace("\r\n", ""), "Windows line ends")


class InstallerTest(unittest.TestCase):
    """Each test starts with nothing installed and leaves nothing installed."""

    def setUp(self):
        self.wine = session()
        self.report_windows_version("win10")
        self.addCleanup(self.remove_installation)

    def report_windows_version(self, version):
        """The version of Windows that Wine reports to the installer from now on."""
        self.wine.run("reg", "add", r"HKCU\Software\Wine\AppDefaults\%s" % os.path.basename(INSTALLER), "/v",
                      "Version", "/d", version, "/f")

    def remove_installation(self):
        if self.wine.registry_values(UNINSTALL_KEY):
            self.assertEqual(self.uninstall_silently(), 0)

    def install_silently(self):
        return self.wine.run(INSTALLER, "/S", check=False, timeout=120).returncode

    def uninstall_silently(self):
        """Runs the uninstaller as the uninstall key tells a caller to run it
        silently, and gives its exit code."""
        command = self.wine.registry_values(UNINSTALL_KEY)["QuietUninstallString"]
        return self.wine.probe("run", command)["exitCode"]

    def uninstall_as_started(self):
        """Runs uninstall.exe /S, which ends at once and leaves the work to its
        copy in the temporary folder, and gives its exit code."""
        return self.wine.run(INSTALL_FOLDER + r"\uninstall.exe", "/S", check=False, timeout=120).returncode

    def installation(self):
        """The files in the install folder (None: no folder), whether the
        uninstall key is there, and which of the Start-menu entries are."""
        folder = self.wine.windows_path(INSTALL_FOLDER)
        return (sorted(os.listdir(folder)) if os.path.isdir(folder) else None,
                bool(self.wine.registry_values(UNINSTALL_KEY)),
                [entry for entry in ENTRIES if os.path.exists(self.wine.windows_path(START_MENU + "\\" + entry))])

    def start_installed(self):
        program = Lorvane(self.wine, executable=INSTALLED_EXE)
        self.addCleanup(program.kill)
        return program

    def start_from_the_start_menu(self, entry):
        """The program as a click on its Start-menu entry starts it, through
        the shell; the process is start.exe's, which ends with the program."""
        return Lorvane(self.wine, executable="start", args=("/wait", START_MENU + "\\" + entry))

    def start_installer(self):
        """The installer as the user starts it, without /S."""
        installer = self.wine.start(INSTALLER)
        self.addCleanup(lambda: installer.poll() is None and (installer.kill(), installer.wait()))
        return installer

    def freeze(self, program):
        """Stops the program's process, as a program that has stopped
        answering: it takes no message and does not end."""
        os.kill(program.process.pid, signal.SIGSTOP)
        self.addCleanup(os.kill, program.process.pid, signal.SIGCONT)

    def installer_window(self, caption, page):
        """The X window of the installer's or the uninstaller's page."""
        name = "^%s: %s$" % (re.escape(caption), page)
        self.wine.desktop.wait_for(lambda: self.wine.desktop.visible_windows(name), "the page " + page, 30)
        return self.wine.desktop.visible_windows(name)[0]

    def box_text(self, caption):
        """The text of the installer's or the uninstaller's message box, once shown."""
        desktop = self.wine.desktop
        desktop.wait_for(lambda: desktop.visible_windows("^%s$" % re.escape(caption)), "the box " + caption, 30)
        box = self.wine.probe("window", MESSAGE_BOX_CLASS, caption)
        return [c["text"] for c in box["controls"] if c["class"] == "Static" and c["text"]]

    def press(self, caption, key):
        """Presses the key in the box or the window captioned `caption`, as the user does."""
        [window] = self.wine.desktop.visible_windows("^%s$" % re.escape(caption))
        activate(self.wine.desktop, window)
        self.wine.desktop.run("xdotool", "key", key)

    def test_installs_registers_and_uninstalls_silently(self):
        self.assertEqual(self.install_silently(), 0)
        self.assertEqual(read(self.wine.windows_path(INSTALLED_EXE)), read(EXE))
        self.assertEqual(read(self.wine.windows_path(INSTALLED_FILTER)), read(FILTER))
        self.assertEqual(self.installation(), (INSTALLED_FILES, True, ENTRIES))
        filter_version = self.wine.run(INSTALLED_FILTER, "--version")
        self.assertEqual(filter_version.stdout, "lorvane-convert %s\n" % PRODUCT_VERSION)
        for entry, arguments in START_MENU_ENTRIES.items():
            shortcut = self.wine.probe("shortcut", START_MENU + "\\" + entry)
            self.assertEqual((shortcut["target"], shortcut["arguments"], shortcut["folder"]),
                             (INSTALLED_EXE, arguments, INSTALL_FOLDER), entry)
        # A dump of two lines with offsets: read as hex text, the offset's
        # zero bytes would end both views.
        self.wine.desktop.copy(b"0000  41 42\n0002  43 44\n")
        for entry, raw in (("Lorvane (hex dumps).lnk", "ABCD"), ("Lorvane.lnk", "")):
            with self.subTest(entry):
                program = self.start_from_the_start_menu(entry)
                try:
                    self.wine.desktop.wait_for(lambda: program.text("Memo1"), "the start-up paste")
                    self.assertEqual(program.text("Memo3"), raw)
                finally:
                    self.assertEqual(program.close(), 0)
        entry = self.wine.registry_values(UNINSTALL_KEY)
        self.assertEqual({name: entry.get(name) for name in ("DisplayName", "DisplayVersion", "Publisher",
                                                              "UninstallString")},
                         {"DisplayName": "Lorvane", "DisplayVersion": VERSION, "Publisher": "Lorvane developers",
                          "UninstallString": '"%s\\uninstall.exe"' % INSTALL_FOLDER})
        installed_version = self.wine.probe("resources", INSTALLED_EXE)["version"]
        self.assertEqual(installed_version["fileVersion"], VERSION)

        # The silent uninstall is waited for: once it has ended, everything is gone.
        self.assertEqual(self.uninstall_silently(), 0)
        self.assertEqual(self.installation(), (None, False, []))

    def test_silent_install_and_uninstall_close_the_running_program(self):
        # An older installation, whose program was named lorvane.exe.
        self.assertEqual(self.install_silently(), 0)
        os.rename(self.wine.windows_path(INSTALLED_EXE), self.wine.windows_path(INSTALL_FOLDER + r"\lorvane.exe"))
        program = self.start_installed()
        self.assertEqual(self.install_silently(), 0)
        self.assertEqual(program.process.wait(timeout=30), 0, "closed as its close button closes it")
        self.assertEqual(self.installation(), (INSTALLED_FILES, True, ENTRIES))
        self.assertEqual(read(self.wine.windows_path(INSTALLED_EXE)), read(EXE))

        for uninstall in (self.uninstall_silently, self.uninstall_as_started):
            with self.subTest(uninstall.__name__):
                if not self.wine.registry_values(UNINSTALL_KEY):
                    self.assertEqual(self.install_silently(), 0)
                program = self.start_installed()
                self.assertEqual(uninstall(), 0)
                self.assertEqual(program.process.wait(timeout=30), 0)
                self.wine.desktop.wait_for(lambda: self.installation() == (None, False, []), "the removal", 30)

    def test_silent_install_and_uninstall_fail_and_change_nothing_while_the_program_does_not_end(self):
        self.assertEqual(self.install_silently(), 0)
        os.rename(self.wine.windows_path(INSTALLED_EXE), self.wine.windows_path(INSTALL_FOLDER + r"\lorvane.exe"))
        program = self.start_installed()
        self.freeze(program)
        self.assertEqual(self.install_silently(), ABORTED_BY_SCRIPT)
        self.assertEqual(self.installation(), (OLDER_INSTALLED_FILES, True, ENTRIES))
        self.assertEqual(self.uninstall_silently(), ABORTED_BY_SCRIPT)
        self.assertEqual(self.installation(), (OLDER_INSTALLED_FILES, True, ENTRIES))
        self.assertIsNone(program.process.poll())

    def test_installer_run_by_the_user_asks_to_close_the_program_and_changes_nothing_when_cancelled(self):
        self.assertEqual(self.install_silently(), 0)
        program = self.start_installed()
        installer = self.start_installer()
        activate(self.wine.desktop, self.installer_window(SETUP_CAPTION, "Installation Folder"))
        self.wine.desktop.run("xdotool", "key", "Return")
        self.assertEqual(self.box_text(SETUP_CAPTION), [ASKED_TO_CLOSE])
        self.press(SETUP_CAPTION, "Escape")
        # The last page, which says why, is left with its Close button.
        activate(self.wine.desktop, self.installer_window(SETUP_CAPTION, "Completed"))
        page = self.wine.probe("window", "#32770", SETUP_CAPTION + ": Completed")
        self.assertIn("Lorvane is still running. Nothing was installed.", [c["text"] for c in page["controls"]])
        self.wine.desktop.run("xdotool", "key", "Return")
        self.assertEqual(installer.wait(timeout=30), ABORTED_BY_SCRIPT)
        self.assertIsNone(program.process.poll())
        self.assertEqual(self.installation(), (INSTALLED_FILES, True, ENTRIES))

    def test_uninstaller_run_by_the_user_asks_to_close_the_program_and_goes_on_once_it_is_closed(self):
        self.assertEqual(self.install_silently(), 0)
        program = self.start_installed()
        # As the system's list of installed programs starts it.
        command = self.wine.registry_values(UNINSTALL_KEY)["UninstallString"]
        self.assertEqual(self.wine.start(command.strip('"')).wait(timeout=30), 0, "its copy started")
        activate(self.wine.desktop, self.installer_window(UNINSTALL_CAPTION, "Confirmation"))
        self.wine.desktop.run("xdotool", "key", "Return")
        self.assertEqual(self.box_text(UNINSTALL_CAPTION), [ASKED_TO_CLOSE])
        self.assertEqual(self.installation(), (INSTALLED_FILES, True, ENTRIES))
        self.assertEqual(program.close(), 0)
        self.press(UNINSTALL_CAPTION, "Return")
        self.wine.desktop.wait_for(lambda: self.installation() == (None, False, []), "the removal", 30)
        activate(self.wine.desktop, self.installer_window(UNINSTALL_CAPTION, "Completed"))
        self.wine.desktop.run("xdotool", "key", "Return")

    def test_refuses_windows_before_10(self):
        for version in ("win7", "win81"):
            with self.subTest(version):
                self.report_windows_version(version)
                self.assertEqual(self.install_silently(), ABORTED_BY_SCRIPT)
                self.assertEqual(self.installation(), (None, False, []))
        installer = self.start_installer()
        self.assertEqual(self.box_text(SETUP_CAPTION), ["Lorvane needs Windows 10, version 1607, or later."])
        self.press(SETUP_CAPTION, "Return")
        self.assertEqual(installer.wait(timeout=30), ABORTED_BY_SCRIPT)
        self.assertEqual(self.installation(), (None, False, []))


if __name__ == "__main__":
    unittest.main()
