#!/usr/bin/env python3
"""Renders the function-key label images (64 x 24, one bit a pixel, 8 bytes
a row, leftmost pixel in the high bit) from tools/labels/labels.tsv with the
calculator's medium font (the small font when the text is too wide), read
from the committed firmware/screen/fonts/data/*.bin. Run at build time; the
output is not committed.

TSV row: label number, tab, look, tab, text in double quotes ({XX} is one
calculator byte, other characters go through the charset map). Looks:
  tab    white text on a black tab with a notched lower right corner (opens a sub-menu)
  box    white text on a black box (inserts a command or symbol)
  frame  black text in a white frame (runs a command)
  page   a frame with a right-pointing triangle (the next-page key); no text
Labels without a row are blank.

usage: labelgen.py labels.tsv fontdata-dir out.cpp
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "messages"))
sys.path.insert(0, os.path.join(ROOT, "tools", "fontgen"))
from fontdata import FontDataError, PropFont  # noqa: E402
from msgtext import Charset, MsgError, encode_text  # noqa: E402

W, H = 64, 24
LAST_LABEL = 1394
LOOKS = ("tab", "box", "frame", "page")
LEADS = (0x7F, 0xE5, 0xE6, 0xE7, 0xF7, 0xF9)


class LabelError(Exception):
    pass


def codes_of(data):
    i, out = 0, []
    while i < len(data):
        if data[i] in LEADS and i + 1 < len(data):
            out.append(data[i] << 8 | data[i + 1])
            i += 2
        else:
            out.append(data[i])
            i += 1
    return out


def layout(font, codes, gap):
    glyphs = []
    for c in codes:
        g = font.glyph(c)
        if g is None:
            raise LabelError("calculator code 0x%X has no glyph in the font" % c)
        glyphs.append(g)
    width = sum(g[1] for g in glyphs) + gap * max(0, len(glyphs) - 1)
    return glyphs, width


def render(look, data, medium, small):
    px = [[0] * W for _ in range(H)]
    x0, x1, y0, y1 = 1, 62, 0, 21  # the label's body; rows 22-23 stay blank

    def fill(x, y, v):
        if 0 <= x < W and 0 <= y < H:
            px[y][x] = v

    if look in ("tab", "box"):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                fill(x, y, 1)
        if look == "tab":  # the notch: a triangle cut from the lower right corner
            for y in range(y1 - 6, y1 + 1):
                for x in range(x1 - 6, x1 + 1):
                    if (x - (x1 - 6)) + (y - (y1 - 6)) >= 6:
                        fill(x, y, 0)
    else:
        for x in range(x0, x1 + 1):
            fill(x, y0, 1)
            fill(x, y1, 1)
        for y in range(y0, y1 + 1):
            fill(x0, y, 1)
            fill(x1, y, 1)
    if look == "page":
        cx, cy = 28, (y0 + y1) // 2
        for d in range(0, 8):  # a right-pointing triangle, 8 wide and 15 high
            for y in range(cy - 7 + d, cy + 8 - d):
                fill(cx + d, y, 1)
        return px
    ink = 0 if look in ("tab", "box") else 1
    codes = codes_of(data)
    room = x1 - x0 - 1
    # The medium font; the small font when that is too wide, spaced by one
    # pixel while it fits; a text wider still is cut at the frame.
    choice = None
    for font, rows, gap in ((medium, 18, 0), (small, 10, 1), (small, 10, 0)):
        try:
            glyphs, width = layout(font, codes, gap)
        except LabelError:
            continue  # the small font lacks a character: keep the medium one
        if choice is None or width <= room:
            choice = (rows, gap, glyphs, width)
        if width <= room:
            break
    if choice is None:
        layout(medium, codes, 0)  # raises, naming the code without a glyph
    rows, gap, glyphs, width = choice
    x = x0 + 1 + max(0, (room - width) // 2)
    y = y0 + (y1 - y0 + 1 - rows) // 2
    for g, gw in glyphs:
        for gy in range(rows):
            for gx in range(gw):
                if g[gy][gx] and x + gx < x1:
                    fill(x + gx, y + gy, ink)
        x += gw + gap
    return px


def pack(px):
    out = bytearray()
    for row in px:
        for b in range(0, W, 8):
            v = 0
            for bit in range(8):
                v = v << 1 | row[b + bit]
            out.append(v)
    return bytes(out)


def read_labels(path, charset):
    rows = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            where = "%s:%d" % (path, number)
            parts = line.split("\t")
            if len(parts) != 3 or not parts[0].isdigit():
                raise LabelError("%s: expected a label number, a look and the quoted text" % where)
            n, look, text = int(parts[0]), parts[1], parts[2]
            if n < 1 or n > LAST_LABEL:
                raise LabelError("%s: label %d outside 1..%d" % (where, n, LAST_LABEL))
            if n in rows:
                raise LabelError("%s: label %d given twice" % (where, n))
            if look not in LOOKS:
                raise LabelError("%s: unknown look %r" % (where, look))
            if len(text) < 2 or text[0] != '"' or text[-1] != '"':
                raise LabelError("%s: the text must stand in double quotes" % where)
            try:
                data = encode_text(text[1:-1], 0, charset)
            except MsgError as e:
                raise LabelError("%s: %s" % (where, e))
            rows[n] = (look, data, where)
    return rows


def main():
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    tsv, fontdir, target = sys.argv[1:]
    try:
        medium = PropFont(os.path.join(fontdir, "medium.bin"), 18, False)
        small = PropFont(os.path.join(fontdir, "small.bin"), 10, True)
        rows = read_labels(tsv, Charset())
        out = ["// Generated from tools/labels/labels.tsv by tools/labels/labelgen.py; do not edit.",
               "#include <cstdint>", "",
               "struct MsgLabelImage {", "  uint16_t label;", "  uint8_t image[192];", "};", "",
               "extern const MsgLabelImage kMsgLabelImages[];", "extern const unsigned kMsgLabelImageCount;",
               "const MsgLabelImage kMsgLabelImages[] = {"]
        for n in sorted(rows):
            look, data, where = rows[n]
            try:
                image = pack(render(look, data, medium, small))
            except LabelError as e:
                raise LabelError("%s: %s" % (where, e))
            out.append("    {%d, {%s}}," % (n, ",".join(str(b) for b in image)))
        if not rows:
            out.append("    {0, {}},")
        out.append("};")
        out.append("const unsigned kMsgLabelImageCount = %d;" % len(rows))
    except (LabelError, FontDataError, OSError) as e:
        sys.stderr.write("labelgen: %s\n" % e)
        return 1
    text = "\n".join(out) + "\n"
    if not os.path.exists(target) or open(target).read() != text:
        with open(target + ".tmp", "w") as f:
            f.write(text)
        os.replace(target + ".tmp", target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
