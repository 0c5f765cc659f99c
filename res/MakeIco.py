"""MakeIco.py XPM ICO: writes the Windows icon file ICO from the drawing XPM,
at every size the Windows shell asks an icon for, each resampled from the
drawing by area: 32-bit pictures with an opacity mask up to 64 pixels, PNG
pictures above, as icon files hold them."""

import re
import struct
import sys
import zlib

SIZES = (16, 20, 24, 32, 40, 48, 64, 96, 128, 256)
LARGEST_BITMAP = 64


def read_xpm(path):
    """The drawing as rows of (red, green, blue, alpha) pixels."""
    with open(path, encoding="ascii") as xpm:
        strings = re.findall(r'"([^"]*)"', xpm.read())
    width, height, colour_count, chars = (int(field) for field in strings[0].split()[:4])
    palette = {}
    for entry in strings[1:1 + colour_count]:
        key, value = entry[:chars], entry[chars:].split()[-1]
        palette[key] = (0, 0, 0, 0) if value.lower() == "none" else (
            int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16), 255)
    rows = strings[1 + colour_count:1 + colour_count + height]
    return [[palette[row[x * chars:(x + 1) * chars]] for x in range(width)] for row in rows]


def spans(source, target, index):
    """The source cells that target cell `index` covers, with the share of each."""
    start, end = index * source / target, (index + 1) * source / target
    cell = int(start)
    while cell < end and cell < source:
        yield cell, (min(end, cell + 1) - max(start, cell)) * target / source
        cell += 1


def resample(pixels, size):
    """The drawing at size x size, each pixel the area-weighted mean of those it
    covers, colour weighted by opacity so that transparent pixels lend no colour."""
    height, width = len(pixels), len(pixels[0])
    result = []
    for y in range(size):
        row = []
        for x in range(size):
            red = green = blue = alpha = 0.0
            for sy, wy in spans(height, size, y):
                for sx, wx in spans(width, size, x):
                    r, g, b, a = pixels[sy][sx]
                    weight = wx * wy * a
                    red, green, blue, alpha = red + r * weight, green + g * weight, blue + b * weight, alpha + weight
            row.append((0, 0, 0, 0) if alpha == 0 else (
                round(red / alpha), round(green / alpha), round(blue / alpha), round(alpha)))
        result.append(row)
    return result


def bitmap(pixels):
    """A 32-bit device-independent picture with its opacity mask, rows bottom up."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colours = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for r, g, b, a in row)
    mask_row_bytes = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(mask_row_bytes)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colours + bytes(mask)


def png(pixels):
    size = len(pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon(drawing):
    pictures = [(size, bitmap(resample(drawing, size)) if size <= LARGEST_BITMAP else png(resample(drawing, size)))
                for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(directory) + 16 * len(pictures)
    entries, data = b"", b""
    for size, picture in pictures:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(picture), offset + len(data))
        data += picture
    return directory + entries + data


def main():
    xpm_path, ico_path = sys.argv[1:]
    with open(ico_path, "wb") as ico:
        ico.write(icon(read_xpm(xpm_path)))


if __name__ == "__main__":
    main()
