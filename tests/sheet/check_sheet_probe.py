#!/usr/bin/env python3
"""The cell store through `orvantis-probe mem` and `sheet-shift`, with the
images read back by the independent main-memory reader of
tests/storage/mainmem_model.py.

    check_sheet_probe.py PROBE WORKDIR
"""
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "storage"))
import mainmem_model as mm  # noqa: E402

PROBE, WORK = sys.argv[1], sys.argv[2]
os.makedirs(WORK, exist_ok=True)
failures = []


def mem(*calls, load=None):
    image = os.path.join(WORK, "image")
    args = [PROBE, "mem"] + (["--load", load] if load else []) + list(calls) + ["--image", image]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    return out, open(image, "rb").read()


def items(raw):
    img = mm.Image(raw)
    f = img.find_folder(b"@SSHEET")
    return {it.name.rstrip(b"\0").decode(): it.data for it in img.folders[f]["items"]}


def expect(what, got, want):
    if got != want:
        failures.append("%s: got %r, want %r" % (what, got, want))


def hexb(text):
    return bytes.fromhex(text.replace(" ", ""))


# `mem` starts from the default SETUP (byte 46, the current list file, is 1):
# the manual's example stores A1 as list 1; --set still overrides it.
for setup, want in [((), "sheet_range_to_list -> 0\nvar_list_get -> 0 value=1001"),
                     (("--set", "46=0"), "sheet_range_to_list -> 4\n")]:
    out, raw = mem(*setup, "var_reset_all", 'sheet_store_cell "SHEET" 1 1 R 1',
                   'sheet_range_to_list 0100010001000100 1', "var_list_get 1 1 1")
    expect("range to list with %r" % (setup,), want in out, True)

# A value at C5 of a new sheet.
out, raw = mem("var_reset_all", 'sheet_store_cell "SHEET" 3 5 R 1.5')
sheet = items(raw)["SHEET"]
want = (hexb("01 00 03 00 00 00 00 00 8C 00 00 00 00 00 00 00") + hexb("00000000 00000000 8C000000") +
        bytes([0x08]) + bytes(124) + bytes(3) + hexb("10 01 50 00 00 00 00 00 00 00 00 00"))
expect("C5 = 1.5", sheet, want)
expect("@SNAME", items(raw)["@SNAME"][:11], b"\x01\x00SHEET" + bytes(4))
first = os.path.join(WORK, "first")
open(first, "wb").write(raw)

# Deleting it gives the empty header back.
out, raw = mem('sheet_delete_cells "SHEET" 3 5 1', load=first)
expect("after the delete", items(raw)["SHEET"], hexb("01") + bytes(15))

# A deleted middle column keeps its 0 entry; rows and columns off the sheet.
out, raw = mem("var_reset_all", 'sheet_store_cell "SHEET" 1 1 R 1', 'sheet_store_cell "SHEET" 2 1 R 2',
               'sheet_delete_cells "SHEET" 1 1 1', 'sheet_store_cell "SHEET" 1 999 R 7',
               'sheet_store_cell "SHEET" 1 1000 R 7', 'sheet_store_cell "SHEET" 27 1 R 7',
               'sheet_store_cell "SHEET" 3 1 C 2 3', 'sheet_fetch_cell "SHEET" 1 3')
sheet = items(raw)["SHEET"]
n = struct.unpack_from("<h", sheet, 2)[0]
entries = struct.unpack_from("<%dI" % n, sheet, 16)
expect("column table", entries, (140, 140, 140))
expect("row 999's bit", sheet[16 + 12 + 124], 0x02)
expect("row 1000 and column 27", out.count("sheet_store_cell -> 21"), 2)
expect("complex stores its real part", "sheet_fetch_cell -> 1 value=100200000000000000000000" in out, True)
out, raw = mem("var_reset_all", 'sheet_store_cell "SHEET" 1 1 R 1', 'sheet_store_cell "SHEET" 2 1 R 2',
               'sheet_delete_cells "SHEET" 1 1 1')
sheet = items(raw)["SHEET"]
expect("a deleted first column keeps its 0", struct.unpack_from("<hII", sheet, 2)[0:1] + struct.unpack_from(
    "<II", sheet, 16), (2, 0, 140))

# A string at C5, then a formula before it.
out, raw = mem("var_reset_all", 'sheet_store_cell_extra null "SHEET" 3 5 "AB" 2')
sheet = items(raw)["SHEET"]
expect("extras count", struct.unpack_from("<h", sheet, 6)[0], 3)
expect("extras table", struct.unpack_from("<III", sheet, 16), (0, 0, 28))
expect("extras record", sheet[28:], struct.pack("<I", 5) + b"\xff\xff\x00\x00" * 4 + hexb("00000002 41420000"))
stringed = os.path.join(WORK, "stringed")
open(stringed, "wb").write(raw)
out, raw = mem('sheet_store_cell_extra null "SHEET" 3 5 "=A1" 4', 'sheet_cell_string 3 "SHEET" 5',
               'sheet_cell_text 3 "SHEET" 5', load=stringed)
sheet = items(raw)["SHEET"]
expect("formula first", sheet[28 + 4 + 16:], hexb("00000006") + b"=A1\0AB\0\0")
expect("string read back", 'sheet_cell_string -> "AB"' in out, True)
expect("formula read back", 'sheet_cell_text -> "=A1"' in out, True)

# "@" names are never current; an empty name makes "SHEET".
out, raw = mem("var_reset_all", 'sheet_set_current_name "S1"', 'sheet_set_current_name "@X"')
expect("@X refused", "sheet_set_current_name -> 0" in out, True)
expect("@SNAME unchanged", items(raw)["@SNAME"][:11], b"\x01\x00S1" + bytes(7))
out, raw = mem("var_reset_all", 'sheet_open ""')
expect("open of no name", 'sheet_open -> found name="SHEET"' in out, True)
expect("made current", items(raw)["@SNAME"][2:7], b"SHEET")

# Reference rewriting.
cases = [("A1", "1", "1", '1 "B2"'), ("$A1", "1", "1", '1 "$A2"'), ("A$1", "1", "1", '1 "B$1"'),
         ("$A$1", "1", "1", '1 "$A$1"'), ("Z5", "1", "0", '1 "?5"'), ("A999", "0", "1", '1 "A?"'),
         ("A9", "0", "90", '1 "A99"'), ('"A1"', "1", "1", '1 "{22}A1{22}"'),
         ("A1" + "X" * 252, "0", "998", '0 ""')]
for text, dcol, drow, want in cases:
    got = subprocess.run([PROBE, "sheet-shift", text, dcol, drow], capture_output=True, text=True,
                         check=True).stdout.strip()
    expect("sheet-shift " + text[:10], got, want)

# The colour table packed as stream A, Python's zlib reading it back.
import zlib  # noqa: E402
out, raw = mem("var_reset_all", 'sheet_store_cell "SHEET" 1 1 R 1', 'sheet_edit_open "SHEET"',
               "sheet_colour_set 2 3 0x17", "sheet_save_work")
sheet = items(raw)["SHEET"]
plain = 16 + 4 + 140
one, a, one2, zero = struct.unpack_from("<IIII", sheet, plain)
expect("stream A header", (one, one2, zero, a % 4), (1, 1, 0, 0))
expect("packed", sheet[1], 1)
expect("trailer", struct.unpack_from("<IIII", sheet, len(sheet) - 16), (1, 0, 16 + a, 0))
expect("zlib header", sheet[plain + 16:plain + 18], b"\x38\x8d")
colours = zlib.decompressobj().decompress(sheet[plain + 16:plain + 16 + a])
expect("colour table", (len(colours), colours[2 * 26 + 1], sum(1 for c in colours if c != 0xF0)), (25974, 0x17, 1))
packed = os.path.join(WORK, "packed")
open(packed, "wb").write(raw)
out, again = mem('sheet_edit_open "SHEET"', "sheet_save_work", load=packed)
expect("saved again", again == raw, True)

# Stream B after it, in stored byte order.
D = b"\xd8"
record = (b"X" + D + b"\x12" + D + b"\x01" + D + b"\x02" + D + b"\x03" + D + b"5" + D + b"9" + D + b"\xff" + b"Y" + D +
          b"\x34" + D + b"\x02" + D + b"\x01" + D + b"\x01" + D + b"V" + D + b"W" + D + b"\xff" + b"Z" + D + b"\x56" + D +
          b"\x21" + D + b"\x02" + D + b"\x04" + D + b"1" + D + b"2" + D)
out, raw = mem('sheet_edit_open "SHEET"', "sheet_cond_store 2 3 " + record.hex(), "sheet_save_conditions", load=packed)
sheet = items(raw)["SHEET"]
t = struct.unpack_from("<IIII", sheet, len(sheet) - 16)
expect("trailer with B", (t[0], t[1], t[2]), (1, 1, 16 + a))
b = t[3] - 16
container = zlib.decompressobj().decompress(sheet[len(sheet) - 16 - b:len(sheet) - 16])
expect("H big-endian", container[6:8], b"\x00\x02")
expect("extras entries big-endian", struct.unpack_from(">II", container, 16), (0, len(container) - 24))
expect("R big-endian", struct.unpack_from(">I", container, 24)[0], 3)
expect("record unchanged", container[24 + 16:24 + 16 + len(record)], record)
conditioned = os.path.join(WORK, "conditioned")
open(conditioned, "wb").write(raw)
out, _ = mem('sheet_edit_open "SHEET"', "sheet_read_cell_conditions 2 3", load=conditioned)
expect("conditions read back", ('expression="Y"' in out, 'v1="5"' in out, "result=1 type=2 relation=4" in out),
       (True, True, True))

# The extended graph conditions made on the first read; Start and Width.
out, raw = mem("var_reset_all", "sheet_store_start_width R 2 R 3 1 0", "sheet_read_graph_cond _",
               "sheet_store_start_width R 1E98 R 1 1 0")
cdx, cnd = items(raw)["@SG_CDX"], items(raw)["@SG_CND"]
expect("@SG_CDX size", len(cdx), 1048)
for k in range(5):
    r = cdx[24 + 204 * k:24 + 204 * (k + 1)]
    expect("record %d" % k, (r[2:10], r[26:34], r[34:42], r[42:54], r[54:68], r[68] & 15, r[72:76]),
           (hexb("0200010002000500"), hexb("0100010001000500"), hexb("0200010002000500"), bytes(12),
            hexb("00 01 00 14 41 03 10 01 40 01 20 01 10 01"), 0, bytes(4)))
expect("word at 1044", cdx[1044:1048], hexb("20000000"))
expect("Range ERROR", "sheet_store_start_width -> 28" in out, True)
expect("Start 2 and Width 1", cnd[:24], hexb("100200000000000000000000 100100000000000000000000"))

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("sheet probe checks passed")
