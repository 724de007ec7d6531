#!/usr/bin/env python3
"""Writes the C++ arrays of Geometry's own message tables from
tools/messages/geometry_<language>.tsv. Run at build time by
firmware/geometry/CMakeLists.txt; the output is not committed. A text over 84
bytes, a character its code page does not know, or a malformed row stops the
build, naming the line.

usage: geomsggen.py out.cpp
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from msggen import array  # noqa: E402
from msgtext import Charset, MsgError, read_table  # noqa: E402

# (array name, tsv file, code page, last number), in the order of the
# firmware's GeoMsgLanguage; the C++ side names the same arrays.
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


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    try:
        cs = Charset()
        out = ["// Generated from tools/messages/geometry_*.tsv by tools/messages/geomsggen.py; do not edit.", ""]
        for name, tsv, cp, last in GEOMETRY:
            out += array(name, read_table(os.path.join(HERE, tsv), cp, last, cs), last)
    except (MsgError, OSError) as e:
        sys.stderr.write("geomsggen: %s\n" % e)
        return 1
    text = "\n".join(out) + "\n"
    target = sys.argv[1]
    if not os.path.exists(target) or open(target).read() != text:
        with open(target + ".tmp", "w") as f:
            f.write(text)
        os.replace(target + ".tmp", target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
