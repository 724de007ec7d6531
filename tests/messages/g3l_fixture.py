#!/usr/bin/env python3
"""Writes a language file (.g3l) fixture: zero bytes up to 0x100A, then the
big-endian first and last entry numbers and code page, the offset table at
0x1010 and the entry data after it.

usage: g3l_fixture.py OUT [--cut SIZE] [--first F] [--last L] [--cp C] [N=TEXT|N=none|N=fill:BYTE ...]
Without entries: first 0, last 1395, entry 5 "HELLO", entry 7 without
data (0xFFFFFFFF), entry 9 192 bytes of "A" without a terminator and entry
1395 "LAST". --cut keeps only the first SIZE bytes.
"""
import struct
import sys


def build(first, last, cp, entries):
    table = bytearray()
    data = bytearray()
    for n in range(first, last + 1):
        e = entries.get(n)
        if e is None:
            table += struct.pack(">I", 0xFFFFFFFF)
            continue
        table += struct.pack(">I", len(data))
        data += e
    head = bytearray(0x100A) + struct.pack(">HHH", first, last, cp)
    return bytes(head + table + data)


def main(argv):
    if not argv:
        sys.stderr.write(__doc__)
        return 2
    out, args = argv[0], argv[1:]
    cut, first, last, cp, entries = None, 0, 1395, 0, {}
    i = 0
    while i < len(args):
        a = args[i]
        if a in ("--cut", "--first", "--last", "--cp"):
            v = int(args[i + 1], 0)
            if a == "--cut":
                cut = v
            elif a == "--first":
                first = v
            elif a == "--last":
                last = v
            else:
                cp = v
            i += 2
            continue
        n, _, text = a.partition("=")
        if text == "none":
            entries.pop(int(n), None)
        elif text.startswith("fill:"):
            entries[int(n)] = bytes([int(text[5:], 0)]) * 192
        else:
            entries[int(n)] = text.encode("latin-1") + b"\0"
        i += 1
    if not any("=" in a for a in args):
        entries = {5: b"HELLO\0", 9: b"A" * 192, 1395: b"LAST\0"}
    data = build(first, last, cp, entries)
    if cut is not None:
        data = data[:cut]
    with open(out, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
