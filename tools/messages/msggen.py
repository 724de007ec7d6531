#!/usr/bin/env python3
"""Writes the C++ arrays of the message tables from tools/messages/*.tsv,
or with --geometry those of Geometry's own tables from
tools/messages/geometry_<language>.tsv. Run at build time by
firmware/screen/font_data.cmake and firmware/geometry/CMakeLists.txt; the
output is not committed. A text over 84 bytes, a character the charset map
does not know, or a malformed row stops the build, naming the line.

usage: msggen.py [--geometry] out.cpp
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from msgtext import Charset, MsgError, c_bytes, read_table, write_if_changed  # noqa: E402

# (array name, tsv file, code page, last number); the C++ side names the same arrays.
LANGUAGES = [
    ("kMsgTextsEnglish", "english.tsv", 0, 3149),
    ("kMsgTextsSpanish", "spanish.tsv", 0, 3149),
    ("kMsgTextsGerman", "german.tsv", 0, 3149),
    ("kMsgTextsFrench", "french.tsv", 0, 3149),
    ("kMsgTextsPortuguese", "portuguese.tsv", 0, 3149),
    ("kMsgTextsChinese", "chinese.tsv", 936, 3149),
    ("kMsgTextsItalian", "italian.tsv", 0, 3149),
    ("kMsgTextsRussian", "russian.tsv", 0, 2258),
]
TABULON = [
    ("kTabulonEnglish", "english", 0), ("kTabulonSpanish", "spanish", 0), ("kTabulonGerman", "german", 0),
    ("kTabulonFrench", "french", 0), ("kTabulonPortuguese", "portuguese", 0), ("kTabulonChinese", "chinese", 936),
    ("kTabulonItalian", "italian", 0), ("kTabulonJapanese", "japanese", 932), ("kTabulonRussian", "russian", 0),
]
TABULON_LAST = 649
# Geometry's tables, in the order of the firmware's GeoMsgLanguage.
GEOMETRY = [
    ("kGeoTextsEnglish", "geometry_english.tsv", 0, 382),
    ("kGeoTextsSpanish", "geometry_spanish.tsv", 0, 382),
    ("kGeoTextsGerman", "geometry_german.tsv", 0, 382),
    ("kGeoTextsFrench", "geometry_french.tsv", 0, 382),
    ("kGeoTextsPortuguese", "geometry_portuguese.tsv", 0, 382),
    ("kGeoTextsChinese", "geometry_chinese.tsv", 936, 382),
    ("kGeoTextsItalian", "geometry_italian.tsv", 0, 382),
    ("kGeoTextsRussian", "geometry_russian.tsv", 0, 381),
    ("kGeoTextsJapanese", "geometry_japanese.tsv", 932, 382),
]


def array(name, rows, last):
    out = ["extern const char* const %s[%d];" % (name, last + 1),
           "const char* const %s[%d] = {" % (name, last + 1)]
    line = []
    for n in range(last + 1):
        line.append(c_bytes(rows[n]) if n in rows else "0")
        if n in rows or len(line) >= 32:
            out.append("    " + ", ".join(line) + ",")
            line = []
    if line:
        out.append("    " + ", ".join(line) + ",")
    out.append("};")
    return out


def main():
    args = sys.argv[1:]
    geometry = args[:1] == ["--geometry"]
    if geometry:
        args = args[1:]
    if len(args) != 1:
        sys.stderr.write(__doc__)
        return 2
    try:
        cs = Charset()
        out = ["// Generated from tools/messages/*.tsv by tools/messages/msggen.py; do not edit.", ""]
        tables = GEOMETRY if geometry else LANGUAGES
        for name, tsv, cp, last in tables:
            out += array(name, read_table(os.path.join(HERE, tsv), cp, last, cs), last)
        for name, lang, cp in [] if geometry else TABULON:
            path = os.path.join(HERE, "tabulon", lang + ".tsv")
            out += array(name, read_table(path, cp, TABULON_LAST, cs), TABULON_LAST)
    except (MsgError, OSError) as e:
        sys.stderr.write("msggen: %s\n" % e)
        return 1
    write_if_changed(args[0], "\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
