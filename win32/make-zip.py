"""make-zip.py ZIP DATE FILE...: writes the zip ZIP holding each FILE under
its own name, in the order given, every entry dated DATE (YYYY-MM-DD, at
midnight) with no attributes of the build machine's (owner, access and
change times, Unix modes): the same files give the same zip on any machine
and in any time zone."""

import datetime
import os
import sys
import zipfile


def write_zip(path, date, files):
    day = datetime.date.fromisoformat(date)
    with zipfile.ZipFile(path, "w") as package:
        for file in files:
            entry = zipfile.ZipInfo(os.path.basename(file), (day.year, day.month, day.day, 0, 0, 0))
            # Made on MS-DOS, as Windows' own zips are: no Unix mode.
            entry.create_system = 0
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(file, "rb") as content:
                package.writestr(entry, content.read(), compresslevel=9)


if __name__ == "__main__":
    write_zip(sys.argv[1], sys.argv[2], sys.argv[3:])
