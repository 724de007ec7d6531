#!/usr/bin/env python3
"""Byte-order conversion checked from outside through `orvantis-probe
convert`: items, a memory image and a Noterra document built here in memory
order, their file order computed by an independent model (the swapped
fields listed by hand as each structure is built), and the way back.

usage: check_convert.py PROBE
"""
import os
import struct
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="orv-convert-")


def swapped(buf, fields):
    """A copy of buf with each (offset, width) field byte-reversed."""
    out = bytearray(buf)
    for at, width in fields:
        out[at:at + width] = out[at:at + width][::-1]
    return bytes(out)


def list_ref(count, handle, complex_=False):
    """A 12-byte list reference in memory order and its swapped fields."""
    return bytes([0xA0 if complex_ else 0x20, 0]) + struct.pack("<H", count) + bytes(4) + struct.pack("<I", handle)


REF_FIELDS = [(2, 2), (8, 4)]  # a list reference's count and handle
REAL = bytes.fromhex("010012345678901234560000")  # a plain real: no field changes order


def convert(args, data, extra=()):
    src = os.path.join(TMP, "in.bin")
    dst = os.path.join(TMP, "out.bin")
    with open(src, "wb") as f:
        f.write(data)
    r = run([PROBE, "convert"] + list(args) + [src, dst] + list(extra))
    out = open(dst, "rb").read() if os.path.exists(dst) else b""
    return r, out


def round_trip(what, args, memory, expected_file, extra=()):
    r, file_order = convert(args + ["1"], memory, extra)
    check(r.returncode == 0 and r.stdout.decode().strip() == "complete", f"{what}: to file order completes ({r.stdout!r} {r.stderr!r})")
    check(file_order == expected_file, f"{what}: file order equals the model")
    r, back = convert(args + ["0"], file_order, extra)
    check(r.returncode == 0 and r.stdout.decode().strip() == "complete", f"{what}: to memory order completes")
    check(back == memory, f"{what}: the way back gives the input")


def item(folder, name, type_):
    return ["item", folder, name, hex(type_)]


# --- items -----------------------------------------------------------------
words = struct.pack("<6H", *range(1, 7))
round_trip("@STAT/C_CND", item("@STAT", "C_CND", 0), words, swapped(words, [(2 * i, 2) for i in range(6)]))

g = list_ref(3, 0x11223344) + REAL + b"".join(struct.pack("<7H", *range(k * 7, k * 7 + 7)) for k in range(5))
round_trip("@STAT/G_CND", item("@STAT", "G_CND", 0), g,
           swapped(g, REF_FIELDS + [(24 + 2 * i, 2) for i in range(35)]))

mat = bytes(8) + struct.pack("<HHI", 2, 3, 0xAABBCCDD) + list_ref(1, 7) + REAL * 4 + list_ref(2, 9)
round_trip("main/MAT_A 2x3", item("main", "MAT_A", 0x8C), mat,
           swapped(mat, [(8, 2), (10, 2), (12, 4)] + [(16 + a, w) for a, w in REF_FIELDS] +
                   [(16 + 60 + a, w) for a, w in REF_FIELDS]))

capt = struct.pack("<HHI", 0x0102, 0x0304, 0x05060708)
round_trip("@REV2/CAPT1", item("@REV2", "CAPT1", 0), capt, swapped(capt, [(0, 2), (2, 2)]))

path = struct.pack("<6H", *[0x41 + i for i in range(5)], 0) + struct.pack("<H", 0x4243)
round_trip("main/BACKGROU", item("main", "BACKGROU", 0x85), path, swapped(path, [(2 * i, 2) for i in range(5)]))

clip = bytes(range(32))
round_trip("@REV2/COL_CLIP", item("@REV2", "COL_CLIP", 0), clip, clip)

texts = b"".join(b"Y%d\x00" % i for i in range(20))
graph = bytes([0, 0, 0, 0]) + bytes(16) + list_ref(4, 0x01020304) + REAL * 21 + bytes(20)
graph += b"".join(struct.pack("<HH", i + 1, 0x7777) for i in range(20)) + texts
words_at = len(graph)
graph += b"".join(struct.pack("<H", i + 0x100) for i in range(266))
graph += bytes((4 - len(graph) % 4) % 4)
round_trip("@GRAPH/GMEM1", item("@GRAPH", "GMEM1", 0), graph,
           swapped(graph, [(20 + a, w) for a, w in REF_FIELDS] + [(304 + 4 * i, 2) for i in range(20)] +
                   [(words_at + 2 * i, 2) for i in range(266)]))

# A list that claims more elements than it holds stops inside its bytes.
liar = bytes(8) + struct.pack("<HHI", 1000, 0, 0) + REAL * 2
r, _ = convert(item("main", "1LIST1", 0x8A) + ["1"], liar)
check(r.returncode == 0 and r.stdout.decode().strip() == "stopped", "a list claiming 1,000 elements in 40 bytes stops")

# --- a memory image: two folder blocks ------------------------------------
def block(folder, entries):
    """A folder block in memory order and its fields (relative to the block)."""
    table = b""
    data = b""
    n = len(entries)
    for name, type_, body, body_fields in entries:
        offset = n * 20 + len(data)
        table += name.ljust(8, b"\0") + struct.pack("<II", offset, len(body)) + bytes([type_, 0, 0, 0])
        data += body
    out = folder.ljust(8, b"\0") + bytes(2) + struct.pack("<HI", n, len(table) + len(data)) + table + data
    fields = [(10, 2), (12, 4)]
    for k, (name, type_, body, body_fields) in enumerate(entries):
        fields += [(16 + 20 * k + 8, 4), (16 + 20 * k + 12, 4)]
        offset = struct.unpack_from("<I", table, 20 * k + 8)[0]
        fields += [(16 + offset + a, w) for a, w in body_fields]
    return out, fields


b1, f1 = block(b"@REV2", [(b"CAPT1", 0, capt, [(0, 2), (2, 2)]), (b"COL_CLIP", 0, clip, [])])
b2, f2 = block(b"@STAT", [(b"C_CND", 0, words, [(2 * i, 2) for i in range(6)])])
header = struct.pack("<IIHH2sH", 0x01020304, 0x05060708, 2, 0x0A0B, b"\xEE\xFF", 0x0C0D)
image = header + b1 + b2
image_fields = [(0, 4), (4, 4), (8, 2), (10, 2), (14, 2)] + [(16 + a, w) for a, w in f1] + \
               [(16 + len(b1) + a, w) for a, w in f2]
round_trip("image of two folders", ["image"], image, swapped(image, image_fields))

# --- a Noterra document ----------------------------------------------------
strips = []  # (kind, bytes, fields relative to the strip)
strips.append((0x81, b"Hello\x00\x00\x00", []))
calc = struct.pack("<4H", 1, 2, 3, 4) + b"1+1\x00"
strips.append((0x03, calc, [(0, 2), (2, 2), (4, 2), (6, 2)]))
value = list_ref(2, 0x55667788) + bytes(12) + struct.pack("<8H", *range(8)) + bytes(4) + list_ref(1, 3) + REAL
strips.append((0x04, value, REF_FIELDS + [(24 + 2 * i, 2) for i in range(8)] + [(44 + a, w) for a, w in REF_FIELDS]))
app = bytes(11) + b"\x01" + struct.pack("<HH", 0x1234, 0x5678) + b"APP\x00" + bytes(4)
strips.append((0x06, app, [(12, 2), (14, 2)]))
filestrip = bytearray(556)
struct.pack_into("<IIIHHH", filestrip, 532, 1, 2, 3, 4, 5, 6)
strips.append((0x08, bytes(filestrip), [(532, 4), (536, 4), (540, 4), (544, 2), (546, 2), (548, 2)]))
strips.append((0x55, b"\x01\x02\x03\x04\x05\x06\x07\x08", []))
strips.append((0x43, calc, [(0, 2), (2, 2), (4, 2), (6, 2)]))

n = len(strips)
directory, data, fields, offset = [], b"", [(0, 4)], 0
for kind, body, body_fields in strips:
    directory.append(kind << 24 | offset)
    fields += [(8 + 4 * n + offset + a, w) for a, w in body_fields]
    data += body
    offset += len(body)
directory.append(offset)
fields += [(4 + 4 * i, 4) for i in range(n + 1)]
doc = struct.pack("<I", n) + b"".join(struct.pack("<I", w) for w in directory) + data
round_trip("Noterra document", ["doc"], doc, swapped(doc, fields))

# Cuts of the document: a conversion that leaves its bytes ends the probe on
# the guard page with a signal.
# Every cut goes in one call a direction, each in a guarded buffer of its own.
cuts = list(range(0, len(doc), 7))
pairs = []
for cut in cuts:
    src = os.path.join(TMP, "cut%d.bin" % cut)
    with open(src, "wb") as f:
        f.write(doc[:cut])
    pairs += [src, os.path.join(TMP, "cut%d.out" % cut)]
for direction in ("0", "1"):
    r = run([PROBE, "convert", "doc", direction] + pairs)
    answers = r.stdout.decode().split()
    check(r.returncode == 0 and len(answers) == len(cuts) and set(answers) <= {"complete", "stopped"},
          f"document cuts, direction {direction}: exit {r.returncode}, {len(answers)} answers to {len(cuts)} cuts")

print("%d failures" % len(failures))
sys.exit(1 if failures else 0)
