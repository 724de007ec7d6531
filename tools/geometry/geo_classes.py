#!/usr/bin/env python3
"""Writes the Geometry factory's class table from tools/geometry/classes.tsv.

usage: geo_classes.py OUT.inc TRAITS.inc        (writes both; the outputs are committed:
           firmware/geometry/model/objects/gobject_classes.inc and
           firmware/geometry/model/objects/relations/relation_traits.inc)
       geo_classes.py --check OUT.inc TRAITS.inc (exits 1 when either differs)

Every tag of the file gets an entry with its class name; a built class also
gets its maker (the class's constructor without arguments), the others none,
so the factory answers null for them until they land. Every relation class
with a kind and a weight gets its traits (tag, kind, weight) in TRAITS.inc.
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
            tag, name, built, kind, weight, header = line.split("\t")
            out.append((int(tag), name, built == "1", kind, weight, header))
    return out


def text():
    table = rows()
    lines = ["// Written by tools/geometry/geo_classes.py from tools/geometry/classes.tsv;",
             "// edit that file and run the script instead of editing this one."]
    seen = []
    for _, _, built, _, _, header in table:
        if built and header not in seen:
            seen.append(header)
            # Headers outside the model (the annotations of the front end)
            # are named from the repository's root.
            full = header if header.startswith("firmware/") else "firmware/geometry/model/" + header
            lines.append('#include "%s"' % full)
    lines.append("")
    lines.append("constexpr GeoClassEntry kGeoClasses[] = {")
    for tag, name, built, _, _, _ in table:
        maker = "geo_make<%s>" % name if built else "nullptr"
        lines.append('    {%d, "%s", %s},' % (tag, name, maker))
    lines.append("};")
    return "\n".join(lines) + "\n"


def traits():
    lines = ["// Written by tools/geometry/geo_classes.py from tools/geometry/classes.tsv;",
             "// edit that file and run the script instead of editing this one.",
             "// Tag, kind (ce_type) and weight of each relation class."]
    for tag, name, _, kind, weight, _ in rows():
        if kind != "-" and weight != "-":
            lines.append("inline constexpr GeoRelationTraits kTraits_%s{%d, %s, %s};" % (name, tag, kind, weight))
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) == 4 and argv[1] == "--check":
        for path, want in ((argv[2], text()), (argv[3], traits())):
            with open(path, encoding="ascii") as f:
                if f.read() != want:
                    sys.stderr.write("%s is not current: run tools/geometry/geo_classes.py\n" % path)
                    return 1
        return 0
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    for path, body in ((argv[1], text()), (argv[2], traits())):
        with open(path, "w", encoding="ascii") as f:
            f.write(body)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
