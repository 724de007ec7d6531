#!/usr/bin/env python3
"""Turns tools/stat/graphset_menus.tsv into the C++ table of the statistical
graph SET screen's function-key menus (firmware/statapp/graphset/set_menus.h).
The entry syntax is the list editor's (tools/sheet/ledit_menus.py).

usage: graphset_menus.py GRAPHSET_MENUS.tsv OUT.cpp
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "sheet"))
import ledit_menus  # noqa: E402

MENUS = 44


def main():
    src, out = sys.argv[1], sys.argv[2]
    ledit_menus.RECORDS = MENUS + 1  # menus 0..43 may be opened
    lines = [l.rstrip("\n") for l in open(src, encoding="utf-8") if l.strip() and not l.startswith("#")]
    if lines[0].split("\t")[0] != "menu":
        sys.exit("%s: the first row names the columns" % src)
    menus = []
    for n, line in enumerate(lines[1:], 2):
        where = "%s row %d" % (src, n)
        cells = line.split("\t")
        if len(cells) != 7 or int(cells[0]) != len(menus):
            sys.exit("%s: want the menu number %d and six entries" % (where, len(menus)))
        menus.append("    {{" + ", ".join(ledit_menus.entry(c, where) for c in cells[1:]) + "}},  // %s" % cells[0])
    if len(menus) != MENUS:
        sys.exit("%s: %d menus, want %d" % (src, len(menus), MENUS))
    with open(out, "w", encoding="utf-8") as f:
        f.write("// Generated from tools/stat/graphset_menus.tsv by graphset_menus.py; do not edit.\n")
        f.write('#include "firmware/statapp/graphset/set_menus.h"\n\n')
        f.write("const FkeyMenu kStatGraphSetMenus[kStatGraphSetMenuCount] = {\n")
        f.write("\n".join(menus) + "\n};\n")


if __name__ == "__main__":
    main()
