#!/usr/bin/env python3
"""The examination mode's script list from outside: orvantis-headless runs
/exam on a fresh Documents folder with the keys of each case; the trace's
rows and the screen shots are checked.

usage: pyexam_headless_check.py ORVANTIS-HEADLESS
Exit status 0 all passed, 1 a check failed.
"""
import os
import re
import subprocess
import sys
import tempfile

try:
    import zlib  # noqa: F401  (png rows below)
except ImportError:  # pragma: no cover
    zlib = None


def run(headless, keys, work, tag):
    docs = os.path.join(work, tag)
    os.makedirs(docs)
    trace = os.path.join(work, tag + ".txt")
    shot = os.path.join(work, tag + ".png")
    r = subprocess.run([headless, "--documents", docs, "--clock", "virtual", "--timeout", "60",
                        "--trace", trace, "--shot", shot, "--keys", keys, "--", "/exam"],
                       capture_output=True, text=True)
    rows = []
    if os.path.exists(trace):
        for line in open(trace, encoding="utf-8"):
            m = re.match(r'TEXT x=(-?\d+) y=(-?\d+) \S+ "(.*)"$', line.rstrip("\n"))
            if m:
                rows.append(m.group(3).rstrip())
    return r.returncode, rows, shot


def png_rows(path):
    """Raw RGB rows of an 8-bit RGB or RGBA PNG without interlace."""
    import struct
    data = open(path, "rb").read()
    pos, idat, width, height, channels = 8, b"", 0, 0, 3
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * channels
    out, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out.append(bytes(line))
        prev = line
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    headless = sys.argv[1]
    failed = []
    with tempfile.TemporaryDirectory() as work:
        def check(name, ok, detail=""):
            print(("ok   " if ok else "FAIL ") + name + ("" if ok else "  " + detail))
            if not ok:
                failed.append(name)

        rc, rows, empty_shot = run(headless, "MENU FD", work, "empty")
        check("1 empty list exits 0", rc == 0, str(rc))
        # Message 673 in the language the system starts in.
        check("1 empty list shows No Data", any(r.strip() in ("No Data", "Aucune donnée") for r in rows),
              str(rows[-12:]))

        rc, rows, _ = run(headless, "MENU FD F3 XTHETAT LOG LN EXE EXIT", work, "new")
        check("2 NEW abc exits 0", rc == 0, str(rc))
        check("2 row abc.py : 24", any(re.search(r"abc\.py\s+:\s+24", r) for r in rows), str(rows[-12:]))

        rc, rows, _ = run(headless, "MENU FD F3 XTHETAT EXE 1 2 3 4 5 F1 F1 EXIT", work, "typed")
        check("3 typed script exits 0", rc == 0, str(rc))
        check("3 row a.py : 32", any(re.search(r"a\.py\s+:\s+32", r) for r in rows), str(rows[-12:]))

        rc, rows, shot = run(headless, "MENU FD F3 XTHETAT EXE EXIT F5 F1 UP", work, "deleted")
        check("4 delete exits 0", rc == 0, str(rc))
        if zlib is not None:
            a, b = png_rows(empty_shot), png_rows(shot)
            check("4 work area equals the empty list's", a[24:216] == b[24:216],
                  "%d rows differ" % sum(1 for x, y in zip(a[24:216], b[24:216]) if x != y))
    if failed:
        print("failed: " + ", ".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
