#!/usr/bin/env python3
"""Checks message tables the way the build does and more: every text at most
84 bytes in its code page, every character known to the charset map (code
page 0) or to the code page and drawn by the fonts that show messages,
numbers unique and within the table. Compared with the English table, a
language must give every number English has (0 and 1 excepted, up to its
own last number), and a padded English line (one that ends in a blank, or
an error line of 17 characters that begins with one) must keep its width: in
characters for code page 0, in bytes for a code page, where a double-byte
character takes two columns. A message of placed.tsv (drawn in a place
narrower than the screen: a popup line, the details page's type line, a line
from x 0, a value field or column, a brightness bar's label) must fit its
place in every language, measured in pixels of the
large font: 18 a character, 24 a double-byte GB character.

usage: msgcheck.py [--english ENGLISH.tsv] [--fonts DIR] [--places PLACES.tsv] FILE.tsv [CODE-PAGE [LAST]]
                   (defaults: no comparison, firmware/screen/fonts/data, no places, 0 and 3149)
       msgcheck.py --all          every table of tools/messages against english.tsv, and
                                  Geometry's geometry_<language>.tsv against geometry_english.tsv
Exit status 0 when the tables are sound, 1 with the offending line named.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "fontgen"))
from fontdata import FONT_DIR, FontDataError, GbFont, LargeFont, PropFont  # noqa: E402
from msggen import GEOMETRY, LANGUAGES  # noqa: E402
from msgtext import Charset, MsgError, read_table, text_codes, tsv_lines  # noqa: E402

ERROR_LINE = 17
UNCHECKED = (0, 1)  # the language's own names
PLACES = os.path.join(HERE, "placed.tsv")
CELL, GB_CELL = 18, 24  # pixels of a large-font character; of a GB double-byte one
PLACE_CELLS = {"popup": 17, "type": 18, "line": 21, "value": 7, "column": 14, "bar": 5}


class Fonts:
    """The fonts that draw messages: large and medium for code page 0, the
    GB fonts of both sizes for code page 936."""

    def __init__(self, folder=FONT_DIR):
        self.large = LargeFont(os.path.join(folder, "large.bin"))
        self.medium = PropFont(os.path.join(folder, "medium.bin"), 18, False)
        self.gb = (GbFont(os.path.join(folder, "gb24.bin"), 72), GbFont(os.path.join(folder, "gb16.bin"), 32))

    def missing(self, code, code_page):
        """The font that lacks a glyph for `code`, or None."""
        if code == 0x20 or (code_page == 936 and code == 0xA1A1):  # the blanks
            return None
        if code_page == 936 and code > 0xFF:
            for font, name in zip(self.gb, ("gb24", "gb16")):
                if not font.has_ink(code):
                    return name
            return None
        if not self.large.has_ink(code):
            return "large"
        if self.medium.glyph(code) is None:
            return "medium"
        return None


def width(data, code_page):
    """Columns a text takes: characters in code page 0, bytes in a code page."""
    return len(text_codes(data, 0)) if code_page == 0 else len(data)


def check_glyphs(path, rows, code_page, fonts):
    if code_page == 932:
        return  # Geometry's Japanese table: its name only, which no key shows
    for n in sorted(rows):
        for code in text_codes(rows[n], code_page):
            font = fonts.missing(code, code_page)
            if font:
                raise MsgError("%s: message %d: character 0x%X has no glyph in the %s font" % (path, n, code, font))


def check_against_english(path, rows, code_page, last, english):
    for n in sorted(english):
        if n in UNCHECKED or n > last:
            continue
        if n not in rows:
            raise MsgError("%s: message %d is missing (English has it)" % (path, n))
        e = english[n]
        if e.endswith(b" ") or (e.startswith(b" ") and width(e, 0) == ERROR_LINE):
            want, got = width(e, 0), width(rows[n], code_page)
            if want != got:
                raise MsgError("%s: message %d is %d columns wide; English pads it to %d" % (path, n, got, want))


def read_places(path):
    """{number: class} of the placed messages; raises MsgError naming the line."""
    places = {}
    for where, line in tsv_lines(path):
        parts = line.split("\t")
        first, _, end = parts[0].partition("-")
        if len(parts) != 3 or not first.isdigit() or not (end or first).isdigit() or parts[1] not in PLACE_CELLS:
            raise MsgError("%s: expected a number or first-last, a place class (%s) and where it is drawn"
                           % (where, ", ".join(PLACE_CELLS)))
        for n in range(int(first), int(end or first) + 1):
            places[n] = parts[1]
    return places


def pixels(data, code_page):
    """Width of a text drawn in the large font."""
    return sum(GB_CELL if code_page == 936 and c > 0xFF else CELL for c in text_codes(data, code_page))


def check_places(path, rows, code_page, places):
    for n in sorted(places):
        if n in rows:
            room = PLACE_CELLS[places[n]] * CELL
            got = pixels(rows[n], code_page)
            if got > room:
                raise MsgError("%s: message %d is %d pixels wide; its place (%s) holds %d"
                               % (path, n, got, places[n], room))


def check(path, code_page, last, charset, fonts, english=None, places=None):
    rows = read_table(path, code_page, last, charset)
    check_glyphs(path, rows, code_page, fonts)
    if english is not None:
        check_against_english(path, rows, code_page, last, english)
    if places:
        check_places(path, rows, code_page, places)
    return rows


def check_geometry(charset, fonts):
    """Geometry's own tables (0..382) against its English table; the Japanese
    table, which holds only its name and empty texts, is read but not compared."""
    english = read_table(os.path.join(HERE, GEOMETRY[0][1]), 0, GEOMETRY[0][3], charset)
    for _, tsv, cp, last in GEOMETRY:
        path = os.path.join(HERE, tsv)
        rows = check(path, cp, last, charset, fonts, None if cp == 932 else english)
        print("%s: %d texts" % (path, len(rows)))


def main(argv):
    try:
        charset, fonts = Charset(), None
        if argv == ["--all"]:
            fonts = Fonts()
            english = read_table(os.path.join(HERE, "english.tsv"), 0, 3149, charset)
            places = read_places(PLACES)
            for _, tsv, cp, last in LANGUAGES:
                path = os.path.join(HERE, tsv)
                rows = check(path, cp, last, charset, fonts, english, places)
                print("%s: %d texts" % (path, len(rows)))
            check_geometry(charset, fonts)
            return 0
        english, font_dir, places = None, FONT_DIR, None
        while argv[:1] in (["--english"], ["--fonts"], ["--places"]) and len(argv) >= 2:
            if argv[0] == "--english":
                english = read_table(argv[1], 0, 3149, charset)
            elif argv[0] == "--places":
                places = read_places(argv[1])
            else:
                font_dir = argv[1]
            argv = argv[2:]
        fonts = Fonts(font_dir)
        if not 1 <= len(argv) <= 3:
            sys.stderr.write(__doc__)
            return 2
        cp = int(argv[1]) if len(argv) > 1 else 0
        last = int(argv[2]) if len(argv) > 2 else 3149
        rows = check(argv[0], cp, last, charset, fonts, english, places)
    except (MsgError, FontDataError, OSError) as e:
        sys.stderr.write("msgcheck: %s\n" % e)
        return 1
    print("%s: %d texts" % (argv[0], len(rows)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
