#!/usr/bin/env python3
"""Writes the Geometry factory's class table from tools/geometry/classes.tsv.

usage: geo_classes.py OUT.inc        (writes the table; the output is committed:
                                      firmware/geometry/model/objects/gobject_classes.inc)
       geo_classes.py --check FILE   (exits 1 when FILE differs from what it writes)

Every tag of the file gets an entry with its class name; a built class also
gets its maker (the class's constructor without arguments), the others none,
so the factory answers null for them until they land.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def rows():
    out = []
    with open(os.path.join(HERE, "classes.tsv"), encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#") or line.startswith("tag\t"):
                continue
            tag, name, built = line.split("\t")
            out.append((int(tag), name, built == "1"))
    return out


def text():
    table = rows()
    lines = ["// Written by tools/geometry/geo_classes.py from tools/geometry/classes.tsv;",
             "// edit that file and run the script instead of editing this one."]
    for _, name, built in table:
        if built:
            lines.append('#include "firmware/geometry/model/objects/%s.h"' % name)
    lines.append("")
    lines.append("constexpr GeoClassEntry kGeoClasses[] = {")
    for tag, name, built in table:
        maker = "geo_make<%s>" % name if built else "nullptr"
        lines.append('    {%d, "%s", %s},' % (tag, name, maker))
    lines.append("};")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        with open(argv[2], encoding="ascii") as f:
            if f.read() != text():
                sys.stderr.write("%s is not current: run tools/geometry/geo_classes.py\n" % argv[2])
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
