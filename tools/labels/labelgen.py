#!/usr/bin/env python3
"""Renders the function-key label images (64 x 24, one bit a pixel, 8 bytes
a row, leftmost pixel in the high bit) from tools/labels/labels.tsv with the
calculator's medium font (the small font when the text is too wide), read
from the committed firmware/screen/fonts/data/*.bin; a text that neither
face fits in the label is refused with its number. Run at build time; the
output is not committed.

TSV row: label number, tab, look, tab, text in double quotes ({XX} is one
calculator byte, other characters go through the charset map). Looks:
  tab    white text on a black tab with a notched lower right corner (opens a sub-menu)
  box    white text on a black box (inserts a command or symbol)
  frame  black text in a white frame (runs a command)
  page   a frame with a right-pointing triangle (the next-page key); no text
Labels without a row are blank.

The Chinese set (labels_chinese.tsv) has a row for every English label: the
number, a tab and either the text in double quotes (written in code page
936, drawn with the 16-row GB font in the English label's look) or "=" for a
label that stays as in English (symbols and command names).

usage: labelgen.py labels.tsv fontdata-dir out.cpp [labels_chinese.tsv]
       labelgen.py --check labels.tsv fontdata-dir labels_chinese.tsv
                   (also refuses an English label without a Chinese row; writes nothing)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "messages"))
sys.path.insert(0, os.path.join(ROOT, "tools", "fontgen"))
from fontdata import FontDataError, GbFont, PropFont  # noqa: E402
from msgtext import Charset, MsgError, encode_text, text_codes, tsv_lines, unquote, write_if_changed  # noqa: E402

W, H = 64, 24
LAST_LABEL = 1394
LOOKS = ("tab", "box", "frame", "page")


class LabelError(Exception):
    pass


def layout(font, codes, gap):
    glyphs = []
    for c in codes:
        g = font.glyph(c)
        if g is None:
            raise LabelError("calculator code 0x%X has no glyph in the font" % c)
        glyphs.append(g)
    width = sum(g[1] for g in glyphs) + gap * max(0, len(glyphs) - 1)
    return glyphs, width


X0, X1, Y0, Y1 = 1, 62, 0, 21  # the label's body; rows 22-23 stay blank
ROOM = X1 - X0 - 1


def body(look):
    """The label's shape without text, and the ink of its text (or None)."""
    px = [[0] * W for _ in range(H)]

    def fill(x, y, v):
        if 0 <= x < W and 0 <= y < H:
            px[y][x] = v

    if look in ("tab", "box"):
        for y in range(Y0, Y1 + 1):
            for x in range(X0, X1 + 1):
                fill(x, y, 1)
        if look == "tab":  # the notch: a triangle cut from the lower right corner
            for y in range(Y1 - 6, Y1 + 1):
                for x in range(X1 - 6, X1 + 1):
                    if (x - (X1 - 6)) + (y - (Y1 - 6)) >= 6:
                        fill(x, y, 0)
    else:
        for x in range(X0, X1 + 1):
            fill(x, Y0, 1)
            fill(x, Y1, 1)
        for y in range(Y0, Y1 + 1):
            fill(X0, y, 1)
            fill(X1, y, 1)
    if look == "page":
        cx, cy = 28, (Y0 + Y1) // 2
        for d in range(0, 8):  # a right-pointing triangle, 8 wide and 15 high
            for y in range(cy - 7 + d, cy + 8 - d):
                fill(cx + d, y, 1)
        return px, None
    return px, 0 if look in ("tab", "box") else 1


def stamp(px, ink, glyphs, gap, width):
    """Draws glyphs [(rows, width)] centred in the body, each glyph centred
    in height by its own rows; ink past the frame is cut."""
    x = X0 + 1 + max(0, (ROOM - width) // 2)
    for g, gw in glyphs:
        y = Y0 + (Y1 - Y0 + 1 - len(g)) // 2
        for gy in range(len(g)):
            for gx in range(gw):
                if g[gy][gx] and x + gx < X1:
                    px[y + gy][x + gx] = ink
        x += gw + gap
    return px


def render(look, data, medium, small):
    px, ink = body(look)
    if ink is None:
        return px
    codes = text_codes(data, 0)
    # The medium font; the small font when that is too wide, spaced by one
    # pixel while it fits. A text that no face fits is refused: cut at the
    # frame it would lose its end unseen (the narrowest width is named).
    narrowest = None
    for font, gap in ((medium, 0), (small, 1), (small, 0)):
        try:
            glyphs, width = layout(font, codes, gap)
        except LabelError:
            continue  # the small font lacks a character: the medium one must fit
        if width <= ROOM:
            return stamp(px, ink, glyphs, gap, width)
        narrowest = width if narrowest is None else min(narrowest, width)
    if narrowest is None:
        layout(medium, codes, 0)  # raises, naming the code without a glyph
    raise LabelError("text of %d pixels in its narrowest face is wider than the label's %d" % (narrowest, ROOM))


def render_gb(look, data, medium, gb16):
    """A label of the Chinese set: GB characters from the 16-row code-page
    font, single bytes from the medium font, as the code-page printer draws
    them. A text wider than the label is refused."""
    px, ink = body(look)
    if ink is None:
        return px
    glyphs = []
    for code in text_codes(data, 936):
        g = gb16.glyph(code) if code > 0xFF else medium.glyph(code)
        if g is None:
            raise LabelError("code 0x%X has no glyph in the code-page font" % code)
        glyphs.append(g)
    width = sum(g[1] for g in glyphs)
    if width > ROOM:
        raise LabelError("text of %d pixels is wider than the label's %d" % (width, ROOM))
    return stamp(px, ink, glyphs, 0, width)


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
    for where, line in tsv_lines(path):
        parts = line.split("\t")
        if len(parts) != 3 or not parts[0].isdigit():
            raise LabelError("%s: expected a label number, a look and the quoted text" % where)
        n, look, text = int(parts[0]), parts[1], unquote(parts[2])
        if n < 1 or n > LAST_LABEL:
            raise LabelError("%s: label %d outside 1..%d" % (where, n, LAST_LABEL))
        if n in rows:
            raise LabelError("%s: label %d given twice" % (where, n))
        if look not in LOOKS:
            raise LabelError("%s: unknown look %r" % (where, look))
        if text is None:
            raise LabelError("%s: the text must stand in double quotes" % where)
        try:
            data = encode_text(text, 0, charset)
        except MsgError as e:
            raise LabelError("%s: %s" % (where, e))
        rows[n] = (look, data, where)
    return rows


def read_chinese(path, english, charset, complete=False):
    """{number: (cp936 bytes, where)} of the Chinese set; "=" rows are left
    out. With `complete`, an English label without a row is refused; the
    build draws such a label as in English."""
    rows, seen = {}, set()
    for where, line in tsv_lines(path):
        parts = line.split("\t")
        if len(parts) != 2 or not parts[0].isdigit():
            raise LabelError("%s: expected a label number and the quoted text or =" % where)
        n, text = int(parts[0]), parts[1]
        if n not in english:
            raise LabelError("%s: label %d is not in the English set" % (where, n))
        if n in seen:
            raise LabelError("%s: label %d given twice" % (where, n))
        seen.add(n)
        if text == "=":
            continue
        if unquote(text) is None:
            raise LabelError("%s: the text must stand in double quotes" % where)
        try:
            rows[n] = (encode_text(unquote(text), 936, charset), where)
        except MsgError as e:
            raise LabelError("%s: %s" % (where, e))
    missing = sorted(set(english) - seen)
    if complete and missing:
        raise LabelError("%s: no row for label %d of the English set" % (path, missing[0]))
    return rows


def image_array(name, images):
    out = ["extern const MsgLabelImage %s[];" % name, "extern const unsigned %sCount;" % name,
           "const MsgLabelImage %s[] = {" % name]
    for n, image in images:
        out.append("    {%d, {%s}}," % (n, ",".join(str(b) for b in image)))
    if not images:
        out.append("    {0, {}},")
    out.append("};")
    out.append("const unsigned %sCount = %d;" % (name, len(images)))
    return out


def main():
    args = sys.argv[1:]
    check = args[:1] == ["--check"]
    if check and len(args) == 4:
        args = [args[1], args[2], None, args[3]]
    elif check or len(args) not in (3, 4):
        sys.stderr.write(__doc__)
        return 2
    tsv, fontdir, target = args[:3]
    try:
        medium = PropFont(os.path.join(fontdir, "medium.bin"), 18, False)
        small = PropFont(os.path.join(fontdir, "small.bin"), 10, True)
        charset = Charset()
        rows = read_labels(tsv, charset)
        english, chinese = [], []
        for n in sorted(rows):
            look, data, where = rows[n]
            try:
                english.append((n, pack(render(look, data, medium, small))))
            except LabelError as e:
                raise LabelError("%s: label %d: %s" % (where, n, e))
        if len(args) == 4:
            gb16 = GbFont(os.path.join(fontdir, "gb16.bin"), 32)
            texts = read_chinese(args[3], rows, charset, complete=check)
            for n in sorted(texts):
                data, where = texts[n]
                try:
                    chinese.append((n, pack(render_gb(rows[n][0], data, medium, gb16))))
                except LabelError as e:
                    raise LabelError("%s: label %d: %s" % (where, n, e))
        out = ["// Generated from tools/labels/*.tsv by tools/labels/labelgen.py; do not edit.",
               "#include <cstdint>", "",
               "struct MsgLabelImage {", "  uint16_t label;", "  uint8_t image[192];", "};", ""]
        out += image_array("kMsgLabelImages", english)
        out += image_array("kMsgLabelImagesChinese", chinese)
    except (LabelError, FontDataError, OSError) as e:
        sys.stderr.write("labelgen: %s\n" % e)
        return 1
    if check:
        return 0
    write_if_changed(target, "\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
