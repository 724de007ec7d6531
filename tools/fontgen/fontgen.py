#!/usr/bin/python3
"""Font generator: renders the glyph tables of the calculator's five fonts and
of the two code-page fonts (GB 2312 and Shift-JIS, 24 and 16 rows) and writes
them, in the layouts that firmware/screen/fonts/font_*.cpp read, to
firmware/screen/fonts/data/*.bin. The output is committed; the build embeds it
and needs none of the source fonts.

Sources (all free to embed):
  DejaVu Sans Mono (and Bold), DejaVu Sans (and Bold), DejaVu Serif (fonts-dejavu-core,
    DejaVu fonts licence): the calculator fonts;
  GNU Unifont (unifont, SIL OFL 1.1 / GPL with font exception): the 16-row
    code-page fonts;
  Noto Sans CJK SC and JP (fonts-noto-cjk, SIL OFL 1.1): the 24-row code-page fonts;
  tools/fontgen/textart.txt: glyphs that no font draws (large; medium on the 0xE5
    and 0xE6 pages).
Which calculator codes get a glyph follows from tools/charset/charset.tsv.

Needs python3-pil and python3-fonttools. Deterministic: the same fonts give
byte-identical files.

usage: fontgen.py [--out DIR]      (default: firmware/screen/fonts/data)
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "charset"))
from charset_tsv import read_charset  # noqa: E402

DEJAVU = "/usr/share/fonts/truetype/dejavu/"
MONO = (DEJAVU + "DejaVuSansMono.ttf", 0)
SANS = (DEJAVU + "DejaVuSans.ttf", 0)
SANS_BOLD = (DEJAVU + "DejaVuSans-Bold.ttf", 0)
MONO_BOLD = (DEJAVU + "DejaVuSansMono-Bold.ttf", 0)
SERIF = (DEJAVU + "DejaVuSerif.ttf", 0)
NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
NOTO_SC = (NOTO_CJK, 2)
NOTO_JP = (NOTO_CJK, 0)
UNIFONT = "/usr/share/unifont/unifont.hex"
UNIFONT_JP = "/usr/share/unifont/unifont_jp.hex"
SOURCE_FILES = [MONO[0], MONO_BOLD[0], SANS[0], SANS_BOLD[0], SERIF[0], NOTO_CJK, UNIFONT, UNIFONT_JP]


def missing_sources():
    missing = [p for p in SOURCE_FILES if not os.path.exists(p)]
    try:
        import PIL  # noqa: F401
        import fontTools  # noqa: F401
    except ImportError:
        missing.append("python3-pil and python3-fonttools")
    return missing


# ---------------------------------------------------------------- rendering

_fonts = {}
_cmaps = {}


def pil_font(src, size):
    from PIL import ImageFont
    key = (src, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(src[0], size, index=src[1])
    return _fonts[key]


def covers(src, text):
    if src not in _cmaps:
        from fontTools.ttLib import TTFont
        _cmaps[src] = set(TTFont(src[0], fontNumber=src[1], lazy=True).getBestCmap())
    return all(ord(c) in _cmaps[src] for c in text)


class Glyph:
    """A glyph: width in pixels and its rows as ints, bit (width-1) leftmost."""

    def __init__(self, width, rows):
        self.width = width
        self.rows = rows

    def pack(self, stride=None):
        stride = stride if stride is not None else (self.width + 7) // 8
        out = bytearray()
        for r in self.rows:
            r <<= stride * 8 - self.width
            out += (r & ((1 << (stride * 8)) - 1)).to_bytes(stride, "big")
        return bytes(out)


def blank(width, height):
    return Glyph(width, [0] * height)


def draw(text, src, size, width, height, baseline, x):
    from PIL import Image, ImageDraw
    img = Image.new("1", (width, height), 0)
    d = ImageDraw.Draw(img)
    d.fontmode = "1"
    d.text((x, baseline), text, font=pil_font(src, size), fill=1, anchor="ls")
    px = img.load()
    rows = []
    for y in range(height):
        v = 0
        for xx in range(width):
            v = (v << 1) | (1 if px[xx, y] else 0)
        rows.append(v)
    return Glyph(width, rows)


def draw_squeezed(text, src, size, width, height, baseline, x, top, bottom):
    """A glyph that reaches above or below the rows (an accented capital, a
    long bar) drawn on taller rows and squeezed into `height`, same width."""
    from PIL import Image, ImageDraw
    above, below = max(baseline, -top), max(height - baseline, bottom + 1)
    img = Image.new("L", (width, above + below), 0)
    d = ImageDraw.Draw(img)
    d.fontmode = "1"
    d.text((x, above), text, font=pil_font(src, size), fill=255, anchor="ls")
    img = img.resize((width, height), Image.BOX)
    px = img.load()
    rows = []
    for y in range(height):
        v = 0
        for xx in range(width):
            v = (v << 1) | (1 if px[xx, y] >= 128 else 0)
        rows.append(v)
    return Glyph(width, rows)


class Style:
    """How one calculator font is drawn: source chain, size, rows, baseline,
    and either a fixed cell width or a width range."""

    def __init__(self, name, chain, size, height, baseline, fixed=None, wmin=None, wmax=None, squeeze=False):
        self.name, self.chain, self.size, self.height = name, chain, size, height
        self.baseline, self.fixed, self.wmin, self.wmax = baseline, fixed, wmin, wmax
        self.squeeze = squeeze  # glyphs taller than the rows are squeezed into them

    def render(self, text, size=None, wmax=None):
        size = size or self.size
        wmax = wmax or self.wmax
        src = next((s for s in self.chain if covers(s, text)), None)
        if src is None:
            raise SystemExit("fontgen: no source font draws %r (%s); add it to textart.txt" % (text, self.name))
        limit = self.fixed or wmax
        while True:
            f = pil_font(src, size)
            adv = f.getlength(text)
            left, top, right, bottom = f.getbbox(text, anchor="ls")
            ink = max(right, adv) - min(left, 0)
            if ink <= limit or size <= 6:
                break
            size -= 1
        if self.fixed:
            width = self.fixed
            x = (width - adv) / 2.0
        else:
            width = min(max(int(adv + 0.5), self.wmin), wmax)
            x = (width - adv) / 2.0 if adv < width else 0
        x = int(x + 0.5) if x >= 0 else 0
        if self.squeeze and (self.baseline + top < 0 or self.baseline + bottom > self.height):
            return draw_squeezed(text, src, size, width, self.height, self.baseline, x, top, bottom)
        return draw(text, src, size, width, self.height, self.baseline, x)


# The large font fills its 18 x 24 cells: the bold monospaced face at 24
# pixels gives letters about 12 pixels of ink (at 19 pixels of the book face
# they had 9 and every line looked letter-spaced).
LARGE = Style("large", [MONO_BOLD, SANS_BOLD, MONO, SANS, SERIF], 24, 24, 18, fixed=18, squeeze=True)
LARGE_SMALL = Style("large", [SANS, MONO, SERIF], 13, 24, 18, fixed=18)  # the small unit letters
# 13 pixels and narrow glyphs from 5 pixels: the main menu's longest names
# ("Conic Graphs") fit their 92-pixel cells.
MEDIUM = Style("medium", [SANS, MONO, SANS_BOLD, SERIF], 13, 18, 14, wmin=5, wmax=15)
SMALL = Style("small", [SANS, MONO, SANS_BOLD, SERIF], 9, 10, 8, wmin=4, wmax=10)
SMALL2 = Style("small2", [SANS_BOLD, SANS, MONO, SERIF], 10, 10, 8, wmin=4, wmax=12)
LABEL = Style("label", [SANS_BOLD, SANS, MONO, SERIF], 13, 16, 12, wmin=3, wmax=13)


def read_textart(path):
    """textart.txt: '@ FONT KEY' then rows of # and . (all rows one width)."""
    art, key, rows = {}, None, []

    def flush():
        if key is not None:
            widths = {len(r) for r in rows}
            if len(widths) != 1:
                raise SystemExit("fontgen: %s: rows of %s differ in width" % (path, key))
            art[key] = Glyph(widths.pop(), [int(r.replace("#", "1").replace(".", "0"), 2) for r in rows])

    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("@"):
                flush()
                key, rows = tuple(line[1:].split()), []
            else:
                rows.append(line)
    flush()
    return art


# ---------------------------------------------------------------- containers

def container(sections):
    """ORVF container: magic, u32 count, then {name[12], u32 offset, u32 size}
    per section, data aligned to 8 bytes; all little-endian."""
    head = 8 + 20 * len(sections)
    pos = (head + 7) & ~7
    table, body = b"", b""
    for name, data in sections:
        table += struct.pack("<12sII", name.encode(), pos, len(data))
        pad = (-len(data)) & 7
        body += data + b"\0" * pad
        pos += len(data) + pad
    out = b"ORVF" + struct.pack("<I", len(sections)) + table
    return out + b"\0" * (((head + 7) & ~7) - head) + body


class PropBlock:
    """An index of {u16 offset, u16 width} over one bitmap block whose first
    glyph (offset 0) is blank and as large as a default-width glyph."""

    def __init__(self, height, default_bytes):
        self.block = bytearray(default_bytes)
        self.height = height

    def add(self, glyph):
        off = len(self.block)
        self.block += glyph.pack()
        if len(self.block) > 0xFFFF:
            raise SystemExit("fontgen: bitmap block over 64 KiB")
        return off


def prop_page(style, block, texts):
    """texts: list of text or None (no glyph) or Glyph; returns index bytes."""
    index = b""
    for t in texts:
        if t is None:
            index += struct.pack("<HH", 0, 0)
            continue
        g = t if isinstance(t, Glyph) else style.render(t)
        index += struct.pack("<HH", block.add(g), g.width)
    return index


def prop_font(style, pages, default_bytes):
    """pages: list of (name, texts); writes index iNAME and block bNAME."""
    sections = []
    for name, texts in pages:
        block = PropBlock(style.height, default_bytes)
        index = prop_page(style, block, texts)
        sections += [("i" + name, index), ("b" + name, bytes(block.block))]
    return sections


# The medium font's 0xE7 search list (in this order).
MEDIUM_E7 = (list(range(0xE730, 0xE73A)) + list(range(0xE741, 0xE75B)) + list(range(0xE761, 0xE77B)) +
             [0xE785, 0xE788, 0xE789, 0xE790, 0xE795, 0xE796, 0xE798, 0xE79A, 0xE79E, 0xE7A2,
              0xE7A5, 0xE7A6, 0xE7AB, 0xE7AC, 0xE7AD, 0xE7AE, 0xE7AF])
SMALL_E5 = [None, 0xE5A9, 0xE5AA, 0xE5D0] + list(range(0xE5C0, 0xE5CA)) + [0xE5E4]
SMALL_E6 = [0xE6FB, 0xE6FC, 0xE6FD, 0xE6FE]
LABEL_E5 = ([0] + list(range(0x01, 0x06)) + list(range(0x07, 0x0D)) + list(range(0x0E, 0x11)) + [0x12] +
            list(range(0x14, 0x18)) + list(range(0x19, 0x1D)) + [0x20, 0x25, 0xA7])
LABEL_E6 = ([0] + list(range(0x01, 0x06)) + list(range(0x07, 0x0D)) + list(range(0x0E, 0x11)) + [0x12] +
            list(range(0x14, 0x18)) + list(range(0x19, 0x1D)) + [0x1F, 0x20, 0x25])
# The dot of the equation form line's ellipsis.
LARGE_F7 = 0xF785
assert len(MEDIUM_E7) == 79 and len(LABEL_E5) == 27 and len(LABEL_E6) == 27


def build_calculator_fonts(cs, art):
    files = {}

    def large_glyph(code):
        if ("large", "0x%04X" % code) in art:
            return art[("large", "0x%04X" % code)]
        if code not in cs:
            return blank(18, 24)
        # The 0xE7 characters are the small forms of unit names.
        style = LARGE_SMALL if code >> 8 == 0xE7 else LARGE
        return style.render(cs[code])

    def pack72(glyphs):
        return b"".join(g.pack(3) for g in glyphs)

    default7f = art.get(("large", "7F:default"), blank(18, 24))
    files["large"] = [
        ("p00", pack72([large_glyph(c) if c else blank(18, 24) for c in range(256)])),
        ("pE5", pack72([large_glyph(0xE500 | c) for c in range(256)])),
        ("pE6", pack72([large_glyph(0xE600 | c) for c in range(256)])),
        ("pE7", pack72([large_glyph(0xE700 | c) for c in range(192)])),
        ("p7F", pack72([default7f] + [large_glyph(c) for c in (0x7F50, 0x7F53, 0x7F54, 0x7FC7)])),
        # The one 0xF7 code the system draws itself; the others show the user slot.
        ("pF7", pack72([large_glyph(LARGE_F7)])),
    ]

    def texts(codes):
        return [cs.get(c) if c else None for c in codes]

    def medium_texts(codes):
        return [art.get(("medium", "0x%04X" % c), t) for c, t in zip(codes, texts(codes))]

    medium = prop_font(MEDIUM, [
        ("00", texts(range(256))),
        ("E5", medium_texts(range(0xE500, 0xE600))),
        ("E6", medium_texts(range(0xE600, 0xE700))),
        ("7F", [None] + texts([0x7F50, 0x7F53, 0x7F54, 0x7FC7])),
    ], bytes(36))
    # 0xE7 search list {u16 code, u16 0, u16 offset, u16 width}, ended by 0xE700.
    block = PropBlock(18, bytes(36))
    records = b""
    for code in MEDIUM_E7:
        g = MEDIUM.render(cs[code], size=11)
        records += struct.pack("<HHHH", code, 0, block.add(g), g.width)
    records += struct.pack("<HHHH", 0xE700, 0, 0, 0)
    files["medium"] = medium + [("lE7", records), ("bE7", bytes(block.block))]

    files["small"] = prop_font(SMALL, [
        ("00", texts(range(256))),
        ("7F", [None] + texts([0x7F50, 0x7F53, 0x7F54])),
        ("E5", texts(SMALL_E5)),
        ("E6", texts(SMALL_E6)),
    ], bytes(20))
    files["small2"] = prop_font(SMALL2, [
        ("00", texts(range(256))),
        ("7F", [None] + texts([0x7F50, 0x7F53, 0x7F54])),
        ("E5", texts(SMALL_E5[:4])),
    ], bytes(20))
    files["label"] = prop_font(LABEL, [
        ("00", texts(range(128))),
        ("E5", [None] + texts([0xE500 | b for b in LABEL_E5[1:]])),
        ("E6", [None] + texts([0xE600 | b for b in LABEL_E6[1:]])),
    ], bytes(32))
    return files


# ---------------------------------------------------------------- code pages

def read_hex(path, into):
    with open(path) as f:
        for line in f:
            cp, bits = line.strip().split(":")
            cp = int(cp, 16)
            if cp not in into:
                into[cp] = bits


def unifont_glyph(bits, size):
    """16 x 16 glyph from a Unifont hex entry (8 or 16 pixels wide), centred."""
    wide = len(bits) == 64
    rows = []
    for y in range(16):
        if wide:
            rows.append(int(bits[y * 4:y * 4 + 4], 16))
        else:
            rows.append(int(bits[y * 2:y * 2 + 2], 16) << 4)
    return Glyph(size, rows)


def cjk_renderer(src, hexes):
    def render24(ch):
        if not covers(src, ch):
            return None
        return draw(ch, src, 24, 24, 24, 21, 0)

    def render16(ch):
        bits = hexes.get(ord(ch))
        return unifont_glyph(bits, 16) if bits else None
    return render24, render16


def build_codepage_fonts():
    uni, uni_jp = {}, {}
    read_hex(UNIFONT, uni)
    read_hex(UNIFONT_JP, uni_jp)
    read_hex(UNIFONT, uni_jp)  # Japanese forms first, then the rest
    files = {}

    # 936: per high nibble A-F, glyph 0 then 16 rows of 95 glyphs.
    r24, r16 = cjk_renderer(NOTO_SC, uni)
    gb24, gb16 = [], []
    for nib in range(0xA, 0x10):
        t24, t16 = [blank(24, 24)], [blank(16, 16)]
        for lo in range(16):
            for b2 in range(0xA0, 0xFF):
                ch = None
                try:
                    ch = bytes([nib << 4 | lo, b2]).decode("gb2312")
                except UnicodeDecodeError:
                    pass
                g24 = r24(ch) if ch else None
                g16 = r16(ch) if ch else None
                t24.append(g24 or blank(24, 24))
                t16.append(g16 or blank(16, 16))
        assert len(t24) == 1521
        gb24.append(("%X" % nib, b"".join(g.pack(3) for g in t24)))
        gb16.append(("%X" % nib, b"".join(g.pack(2) for g in t16)))
    files["gb24"], files["gb16"] = gb24, gb16

    # 932: per high nibble 8, 9, E an index of 4096 {u32 offset, u16 width, u16 0}.
    r24, r16 = cjk_renderer(NOTO_JP, uni_jp)
    for name, render, size, stride in (("sjis24", r24, 24, 3), ("sjis16", r16, 16, 2)):
        sections = []
        for nib in (0x8, 0x9, 0xE):
            block = bytearray(blank(size, size).pack(stride))
            index = b""
            for low in range(4096):
                code = nib << 12 | low
                ch = None
                if code >> 8 >= 0x81 and (code & 0xFF) >= 0x40:
                    try:
                        ch = bytes([code >> 8, code & 0xFF]).decode("shift_jis")
                    except UnicodeDecodeError:
                        pass
                g = render(ch) if ch and len(ch) == 1 else None
                if g is None:
                    index += struct.pack("<IHH", 0, 0, 0)
                else:
                    index += struct.pack("<IHH", len(block), size, 0)
                    block += g.pack(stride)
            sections += [("i%X" % nib, index), ("b%X" % nib, bytes(block))]
        files[name] = sections
    return files


def main():
    out = os.path.join(ROOT, "firmware", "screen", "fonts", "data")
    args = sys.argv[1:]
    if args[:1] == ["--out"] and len(args) == 2:
        out = args[1]
    elif args:
        sys.stderr.write(__doc__)
        return 2
    missing = missing_sources()
    if missing:
        sys.stderr.write("fontgen: missing sources: %s\n" % ", ".join(missing))
        return 3
    cs = read_charset(os.path.join(ROOT, "tools", "charset", "charset.tsv"))
    art = read_textart(os.path.join(HERE, "textart.txt"))
    files = build_calculator_fonts(cs, art)
    files.update(build_codepage_fonts())
    os.makedirs(out, exist_ok=True)
    for name, sections in sorted(files.items()):
        with open(os.path.join(out, name + ".bin"), "wb") as f:
            f.write(container(sections))
    return 0


if __name__ == "__main__":
    sys.exit(main())
