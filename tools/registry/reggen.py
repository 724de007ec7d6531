#!/usr/bin/env python3
"""Writes the headers of named numbers from tools/registry/*.tsv: one a
number space, constants NAME = number (a range's NAME its first number and
NAME_LAST its last). Run at build time by firmware/CMakeLists.txt; the
output is not committed. regcheck.py refuses the faults of a registry.

usage: reggen.py out_dir"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from registry import RegistryError, read_all  # noqa: E402


# Spaces whose names are the enumerators of a type (an integer does not
# turn into one unasked), with the type's underlying integer.
ENUMS = {"SetupByte": "uint32_t"}


def header(space, rows):
    out = ["#pragma once", "// Generated from tools/registry/%s by tools/registry/reggen.py; do not edit." % space.tsv,
           "#include <cstdint>", ""]
    named = [r for r in rows if not r.reserved]
    if space.ctype in ENUMS:
        return "\n".join(out + enum(space, named)) + "\n"
    for r in named:
        out.append("// %s (%s)" % (r.use, ", ".join(r.owners)))
        out.append("constexpr %s %s = %d;" % (space.ctype, r.name, r.first))
        if r.last != r.first:
            out.append("constexpr %s %s_LAST = %d;" % (space.ctype, r.name, r.last))
    return "\n".join(out) + "\n"


def enum(space, named):
    out = ["enum %s : %s {" % (space.ctype, ENUMS[space.ctype])]
    for r in named:
        out.append("  // %s (%s)" % (r.use, ", ".join(r.owners)))
        out.append("  %s = %d," % (r.name, r.first))
        if r.last != r.first:
            out.append("  %s_LAST = %d," % (r.name, r.last))
    return out + ["};"]


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__ + "\n")
        return 2
    try:
        spaces = read_all()
    except RegistryError as e:
        sys.stderr.write("reggen: %s\n" % e)
        return 1
    folder = os.path.join(sys.argv[1], "registry")
    os.makedirs(folder, exist_ok=True)
    for space, rows, _ in spaces.values():
        write_if_changed(os.path.join(folder, space.header), header(space, rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
