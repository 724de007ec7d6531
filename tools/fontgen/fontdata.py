"""Reader of the committed font containers (firmware/screen/fonts/data/*.bin,
written by fontgen.py): the label generator draws with them and the message
check asks them whether a character has a glyph.

Container: "ORVF", u32 section count, then {name[12], u32 offset, u32 size}
per section, little-endian.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FONT_DIR = os.path.join(ROOT, "firmware", "screen", "fonts", "data")


class FontDataError(Exception):
    pass


def sections(path):
    data = open(path, "rb").read()
    if data[:4] != b"ORVF":
        raise FontDataError("%s: not a font container" % path)
    (count,) = struct.unpack_from("<I", data, 4)
    out = {}
    for i in range(count):
        name, off, size = struct.unpack_from("<12sII", data, 8 + 20 * i)
        out[name.rstrip(b"\0").decode()] = data[off:off + size]
    return out


class PropFont:
    """Glyph lookup of a proportional font container (index iXX, block bXX)."""

    def __init__(self, path, rows, e7_fold):
        self.s = sections(path)
        self.rows = rows
        self.e7_fold = e7_fold

    def _page(self, name, index):
        idx = self.s.get("i" + name)
        if idx is None or 4 * index + 4 > len(idx):
            return None
        off, width = struct.unpack_from("<HH", idx, 4 * index)
        return (self.s["b" + name], off, width)

    def glyph(self, code):
        """(bitmap rows as lists of 0/1, width) or None."""
        lead, low = code >> 8, code & 0xFF
        if lead == 0xE7 and self.e7_fold and (0x30 <= low <= 0x39 or 0x41 <= low <= 0x5A or 0x61 <= low <= 0x7A):
            lead, code = 0, low
        hit = None
        if lead == 0:
            hit = self._page("00", low)
        elif lead == 0x7F:
            hit = self._page("7F", {0x50: 1, 0x53: 2, 0x54: 3, 0xC7: 4}.get(low, 0))
        elif lead in (0xE5, 0xE6):
            hit = self._page("%X" % lead, low) if ("i%X" % lead) in self.s and len(self.s["i%X" % lead]) == 1024 else None
        elif lead == 0xE7 and "lE7" in self.s:
            lst = self.s["lE7"]
            for i in range(0, len(lst), 8):
                c, _, off, width = struct.unpack_from("<HHHH", lst, i)
                if c == code or c == 0xE700:
                    hit = (self.s["bE7"], off, width)
                    break
        if hit is None or hit[2] == 0:
            return None
        block, off, width = hit
        stride = (width + 7) // 8
        rows = []
        for y in range(self.rows):
            row = block[off + y * stride: off + (y + 1) * stride]
            rows.append([(row[x // 8] >> (7 - x % 8)) & 1 for x in range(width)])
        return rows, width


class LargeFont:
    """The fixed 18 x 24 font: pages p00, pE5, pE6, pE7 of 72-byte glyphs, p7F
    and pF7 (the one glyph of 0xF785)."""

    def __init__(self, path):
        self.s = sections(path)

    def has_ink(self, code):
        lead, low = code >> 8, code & 0xFF
        if lead == 0x7F:
            page, index = "p7F", {0x50: 1, 0x53: 2, 0x54: 3, 0xC7: 4}.get(low, 0)
        elif code == 0xF785:
            page, index = "pF7", 0
        elif lead in (0, 0xE5, 0xE6, 0xE7):
            page, index = "p%02X" % lead if lead else "p00", low
        else:
            return False
        data = self.s.get(page, b"")[72 * index:72 * index + 72]
        return len(data) == 72 and any(data)


class GbFont:
    """A GB 2312 font (gb24 or gb16): per high nibble A-F, glyph 0 blank, then
    16 rows of 95 glyphs."""

    def __init__(self, path, glyph_bytes):
        self.s = sections(path)
        self.size = glyph_bytes

    def _data(self, code):
        first, second = code >> 8, code & 0xFF
        if not 0xA0 <= first <= 0xFF or second < 0xA0:
            return b""
        number = 95 * (first & 0x0F) + (second - 0x9F)
        data = self.s.get("%X" % (first >> 4), b"")[self.size * number:self.size * number + self.size]
        return data if len(data) == self.size else b""

    def has_ink(self, code):
        return any(self._data(code))

    def glyph(self, code):
        """(bitmap rows as lists of 0/1, width) or None; square glyphs."""
        data = self._data(code)
        if not any(data):
            return None
        side = 24 if self.size == 72 else 16
        stride = side // 8
        return [[(data[y * stride + x // 8] >> (7 - x % 8)) & 1 for x in range(side)] for y in range(side)], side
