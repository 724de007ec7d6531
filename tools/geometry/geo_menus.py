#!/usr/bin/env python3
"""Writes the Geometry menus and handler tables from tools/geometry/menus.tsv.

usage: geo_menus.py OUT.inc           (writes it; the output is committed:
                                       firmware/geometry/ui/menus/geo_menu_tables.inc)
       geo_menus.py --check OUT.inc   (exits 1 when it differs)
       geo_menus.py --dump            (prints the records as the probe's
                                       `menudump` line shows them)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def read_tables():
    """(item runs by name, in order), menus, handler tables."""
    runs, menus, handlers = {}, [], []
    with open(os.path.join(HERE, "menus.tsv"), encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if cells[0] == "items" and len(cells) == 3:
                runs[cells[1]] = [tuple(int(v) for v in e.split("/")) for e in cells[2].split()]
            elif cells[0] == "menu" and len(cells) == 6:
                title, group, run, first, count = cells[1], cells[2], cells[3], cells[4], cells[5]
                if run not in runs or int(first) + int(count) > len(runs[run]):
                    raise ValueError("menu %s: no items %s %s+%s" % (title, run, first, count))
                menus.append((int(title), int(group), run, int(first), int(count)))
            elif cells[0] == "handlers" and len(cells) == 3:
                titles = [int(t) for t in cells[1].split(",")]
                entries = [(int(c), h) for c, h in (e.split("=") for e in cells[2].split())]
                handlers.append((titles, entries))
            else:
                raise ValueError("menus.tsv: bad line: %r" % line)
    return runs, menus, handlers


def handler_names(handlers):
    names = []
    for _, entries in handlers:
        for _, h in entries:
            if h not in names:
                names.append(h)
    return names


def text():
    runs, menus, handlers = read_tables()
    lines = ["// Written by tools/geometry/geo_menus.py from tools/geometry/menus.tsv;",
             "// edit that file and run the script instead of editing this one.", ""]
    for name, items in runs.items():
        lines.append("static const GeoMenuItem kItems_%s[] = {" % name)
        lines += ["    {%d, %d, %d}," % i for i in items]
        lines.append("};")
    lines.append("")
    lines.append("const GeoMenuRecord kGeoMenus[kGeoMenuCount] = {")
    for title, group, run, first, count in menus:
        lines.append("    {%d, kItems_%s + %d, %d, %d}," % (title, run, first, count, group))
    lines.append("};")
    lines.append("")
    for n, (_, entries) in enumerate(handlers, 1):
        lines.append("static const GeoMenuHandler kHandlers_%d[] = {" % n)
        lines += ["    {%s, %d}," % (h, c) for c, h in entries]
        lines.append("};")
    lines.append("")
    lines.append("const GeoMenuHandlerTable kGeoMenuHandlerTables[kGeoHandlerTableCount] = {")
    for n, (titles, entries) in enumerate(handlers, 1):
        t = list(titles) + [0] * (2 - len(titles))
        lines.append("    {kHandlers_%d, %d, {%d, %d}}," % (n, len(entries), t[0], t[1]))
    lines.append("};")
    lines.append("")
    names = handler_names(handlers)
    lines.append("const GeoHandlerName kGeoHandlerNames[] = {")
    lines += ['    {"%s", %s},' % (h, h) for h in names]
    lines.append("};")
    lines.append("const int32_t kGeoHandlerNameCount = %d;" % len(names))
    return "\n".join(lines) + "\n"


def counts():
    _, menus, handlers = read_tables()
    return len(menus), len(handlers), len(handler_names(handlers))


def dump():
    runs, menus, handlers = read_tables()
    parts = []
    for title, group, run, first, count in menus:
        items = runs[run][first:first + count]
        parts.append("menu %d %d %s" % (title, group, " ".join("%d,%d,%d" % i for i in items)))
    for n, (_, entries) in enumerate(handlers, 1):
        parts.append("handlers %d %s" % (n, " ".join("%d=%s" % e for e in entries)))
    return " | ".join(parts)


def main(argv):
    if len(argv) == 2 and argv[1] == "--dump":
        print(dump())
        return 0
    if len(argv) == 3 and argv[1] == "--check":
        with open(argv[2], encoding="ascii") as f:
            if f.read() != text():
                sys.stderr.write("%s is not current: run tools/geometry/geo_menus.py\n" % argv[2])
                return 1
        return 0
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], "w", encoding="ascii") as f:
        f.write(text())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
