#!/usr/bin/env python3
"""Cell colours of the statistical graphs' Color Link through
`orvantis-probe mem`: a range painted in the editor sheet, a cell with a
conditional format taking the colour in its condition in use, the Auto
sequence over two columns, and both pending saves written into the item
(read back with Python's zlib and the independent main-memory reader).

    check_sgraph_sheet_paint.py PROBE WORKDIR
"""
import os
import struct
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "storage"))
import mainmem_model as mm  # noqa: E402

PROBE, WORK = sys.argv[1], sys.argv[2]
os.makedirs(WORK, exist_ok=True)
failures = []


def expect(what, got, want):
    if got != want:
        failures.append("%s: got %r, want %r" % (what, got, want))


def mem(*calls, load=None):
    image = os.path.join(WORK, "image")
    args = [PROBE, "mem"] + (["--load", load] if load else []) + list(calls) + ["--image", image]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    return out, open(image, "rb").read()


def sheet_item(raw):
    img = mm.Image(raw)
    f = img.find_folder(b"@SSHEET")
    return {it.name.rstrip(b"\0").decode(): it.data for it in img.folders[f]["items"]}["SHEET"]


# A2 holds a record whose first condition is not in use (empty first field)
# and whose second is, with format 0x14.
D = b"\xd8"
record = (D + D + D + D + D + D + D + b"\xff" + b"Y" + D + b"\x14" + D + b"\x02" + D + b"\x01" + D + b"\x01" + D +
          b"V" + D + b"W" + D + b"\xff" + D + D + D + D + D + D + D)
out, raw = mem("var_reset_all", 'sheet_store_cell "SHEET" 1 1 R 1', 'sheet_edit_open "SHEET"',
               "sheet_cond_store 1 2 " + record.hex(), "sgraph_sheet_paint 1 1 1 3 5",
               "sgraph_sheet_paint_auto 2 1 3 4 2", "sgraph_sheet_paint 27 1 27 1 5", "sgraph_flush_sheet_saves",
               'sheet_edit_open "SHEET"', "sheet_read_cell_conditions 1 2")
expect("painted", "sgraph_sheet_paint -> 0 conditions=1 cells=1" in out, True)
expect("outside the sheet", "sgraph_sheet_paint -> 4 " in out, True)
expect("saved", "sgraph_flush_sheet_saves -> 0" in out, True)
expect("condition in use coloured", "condition 2: expression=\"Y\" format=21 " in out, True)
sheet = sheet_item(raw)
t = struct.unpack_from("<IIII", sheet, len(sheet) - 16)
expect("both streams", (t[0], t[1]), (1, 1))
a = t[2]
start = len(sheet) - 16 - t[3] - a
colours = zlib.decompressobj().decompress(sheet[start + 16:start + a])
cell = lambda column, row: colours[(row - 1) * 26 + column - 1]  # noqa: E731
expect("A1:A3", [cell(1, r) for r in (1, 2, 3)], [0xF5, 0xF0, 0xF5])
expect("Auto over B1:C4", [cell(c, r) & 15 for c in (2, 3) for r in (1, 2, 3, 4)], [1, 4, 2, 5, 3, 6, 1, 4])
expect("nothing else", sum(1 for c in colours if c != 0xF0), 10)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("sgraph sheet paint: all checks passed")
