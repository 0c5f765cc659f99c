"""The desktop metadata validates, the install puts every file in its
standard place, and the .deb carries the version record and its
dependencies."""

import os
import subprocess
import tempfile
import unittest

BUILD = os.environ["LORVANE_BUILD_DIR"]
APP_ID = os.environ["LORVANE_APP_ID"]
VERSION = os.environ["LORVANE_VERSION"]


def run(*args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=300, **kwargs)


class PackagingTest(unittest.TestCase):
    def test_desktop_entry_validates(self):
        result = run("desktop-file-validate", os.path.join(BUILD, "res", APP_ID + ".desktop"))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotIn("error", result.stdout.lower())

    def test_metainfo_validates(self):
        result = run("appstreamcli", "validate", "--no-net", os.path.join(BUILD, "res", APP_ID + ".metainfo.xml"))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_install_puts_every_file_in_its_place(self):
        with tempfile.TemporaryDirectory() as prefix:
            result = run("cmake", "--install", BUILD, "--prefix", prefix)
            self.assertEqual(result.returncode, 0, result.stderr)
            for path in ("bin/lorvane", "bin/lorvane-convert"):
                self.assertTrue(os.access(os.path.join(prefix, path), os.X_OK), path)
            for path in ("share/applications/%s.desktop" % APP_ID, "share/metainfo/%s.metainfo.xml" % APP_ID,
                         "share/icons/hicolor/32x32/apps/%s.png" % APP_ID):
                self.assertTrue(os.path.isfile(os.path.join(prefix, path)), path)
            with open(os.path.join(prefix, "share/icons/hicolor/32x32/apps/%s.png" % APP_ID), "rb") as icon:
                header = icon.read(24)
            self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual((int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")), (32, 32))
            with open(os.path.join(prefix, "share/applications/%s.desktop" % APP_ID)) as desktop_file:
                entry = desktop_file.read()
            self.assertIn("Icon=%s\n" % APP_ID, entry)
            self.assertIn("Categories=Network;Utility;\n", entry)

    def test_deb_carries_the_version_and_its_dependencies(self):
        with tempfile.TemporaryDirectory() as out:
            result = run("cpack", "-G", "DEB", "-B", out, cwd=BUILD)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            arch = run("dpkg", "--print-architecture").stdout.strip()
            deb = os.path.join(out, "lorvane_%s_%s.deb" % (VERSION, arch))
            self.assertTrue(os.path.isfile(deb), os.listdir(out))
            fields = {}
            for line in run("dpkg-deb", "-f", deb).stdout.splitlines():
                if ":" in line and not line.startswith(" "):
                    key, value = line.split(":", 1)
                    fields[key] = value.strip()
            self.assertEqual(fields["Package"], "lorvane")
            self.assertEqual(fields["Version"], VERSION)
            self.assertEqual(fields["Architecture"], arch)
            for dependency in ("libqt6widgets6", "libqt6gui6", "libicu72", "libxcb-xfixes0", "qt6-qpa-plugins"):
                self.assertIn(dependency, fields["Depends"])
            self.assertIn("Lorvane decodes", run("dpkg-deb", "-f", deb, "Description").stdout)
            contents = run("dpkg-deb", "-c", deb).stdout
            for path in ("./usr/bin/lorvane", "./usr/share/applications/%s.desktop" % APP_ID):
                self.assertIn(path, contents)


if __name__ == "__main__":
    unittest.main(verbosity=2)
