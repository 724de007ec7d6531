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
    ledit_menus.RECORDS = MENUS + 1  # any of menus 0..43 may be opened
    menus = ledit_menus.read_menus(src, "menu", MENUS)
    with open(out, "w", encoding="utf-8") as f:
        f.write("// Generated from tools/stat/graphset_menus.tsv by graphset_menus.py; do not edit.\n")
        f.write('#include "firmware/statapp/graphset/set_menus.h"\n\n')
        f.write("const FkeyMenu kStatGraphSetMenus[kStatGraphSetMenuCount] = {\n")
        f.write("\n".join(menus) + "\n};\n")


if __name__ == "__main__":
    main()
