#!/usr/bin/env python3
"""Turns tools/sheet/ledit_menus.tsv into the C++ table of the list
editor's stored function-key menus (firmware/sheetapp/listedit/ledit_menus.h).

usage: ledit_menus.py LEDIT_MENUS.tsv OUT.cpp
"""
import sys

ACTIONS = {"open": "FKEY_SUBMENU", "code": "FKEY_CTRL", "replace": "FKEY_REPLACE"}
RECORDS = 32
LAST_LABEL = 1394


def entry(text, where):
    if text == "-":
        return "{0, FKEY_CTRL, 0}"
    words = text.split()
    if len(words) != 3 or words[1] not in ACTIONS:
        sys.exit("%s: bad entry %r (want: LABEL open|code|replace VALUE)" % (where, text))
    label, value = int(words[0]), int(words[2])
    if not 1 <= label <= LAST_LABEL:
        sys.exit("%s: label %d outside 1..%d" % (where, label, LAST_LABEL))
    if words[1] != "code" and not 0 <= value < RECORDS - 1:
        sys.exit("%s: menu %d outside 0..%d" % (where, value, RECORDS - 2))
    return "{%d, %s, %d}" % (label, ACTIONS[words[1]], value)


def read_menus(src, first_column, count):
    """The rows of a menu table (first column `first_column`, numbered 0 up
    to count - 1) as C++ initialisers of FkeyMenu records."""
    lines = [l.rstrip("\n") for l in open(src, encoding="utf-8") if l.strip() and not l.startswith("#")]
    if lines[0].split("\t")[0] != first_column:
        sys.exit("%s: the first row names the columns" % src)
    records = []
    for n, line in enumerate(lines[1:], 2):
        where = "%s row %d" % (src, n)
        cells = line.split("\t")
        if len(cells) != 7 or int(cells[0]) != len(records):
            sys.exit("%s: want the %s number %d and six entries" % (where, first_column, len(records)))
        records.append("    {{" + ", ".join(entry(c, where) for c in cells[1:]) + "}},  // %s" % cells[0])
    if len(records) != count:
        sys.exit("%s: %d records, want %d" % (src, len(records), count))
    return records


def main():
    src, out = sys.argv[1], sys.argv[2]
    records = read_menus(src, "record", RECORDS)
    with open(out, "w", encoding="utf-8") as f:
        f.write("// Generated from tools/sheet/ledit_menus.tsv by ledit_menus.py; do not edit.\n")
        f.write('#include "firmware/sheetapp/listedit/ledit_menus.h"\n\n')
        f.write("const FkeyMenu kLeditStoredMenus[kLeditStoredMenuCount] = {\n")
        f.write("\n".join(records) + "\n};\n")


if __name__ == "__main__":
    main()
