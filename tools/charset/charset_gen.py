#!/usr/bin/env python3
"""Writes the C++ table of the charset map from tools/charset/charset.tsv.
Run at build time by firmware/screen/font_data.cmake; the output is not
committed. Usage: charset_gen.py charset.tsv out.cpp"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from charset_tsv import CharsetError, read_charset  # noqa: E402


def c_utf8(text):
    return "".join("\\x%02x" % b for b in text.encode("utf-8"))


def main():
    if len(sys.argv) != 3:
        sys.stderr.write("usage: charset_gen.py charset.tsv out.cpp\n")
        return 2
    try:
        rows = read_charset(sys.argv[1])
    except CharsetError as e:
        sys.stderr.write("charset_gen: %s\n" % e)
        return 1
    out = ["// Generated from tools/charset/charset.tsv by tools/charset/charset_gen.py; do not edit.",
           '#include "firmware/screen/charset_map.h"', "",
           "// Sorted by code for binary search.",
           "const CharsetRow kCharsetRows[] = {"]
    for code in sorted(rows):
        cps = ", ".join("0x%X" % ord(c) for c in rows[code])
        out.append('    {0x%04X, {%s}, "%s"},' % (code, cps, c_utf8(rows[code])))
    out.append("};")
    out.append("const unsigned kCharsetRowCount = %d;" % len(rows))
    text = "\n".join(out) + "\n"
    tmp = sys.argv[2] + ".tmp"
    with open(tmp, "w") as f:
        f.write(text)
    old = None
    if os.path.exists(sys.argv[2]):
        with open(sys.argv[2]) as f:
            old = f.read()
    if old != text:
        os.replace(tmp, sys.argv[2])
    else:
        os.remove(tmp)
    return 0


if __name__ == "__main__":
    sys.exit(main())
