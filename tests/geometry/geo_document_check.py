#!/usr/bin/env python3
"""The Geometry document from outside (orvantis-probe scene geodoc): the
item of an empty document and of one point against a Python build of the
record, a version-1 item, a newer and a damaged item that are never saved
over, an item of another type, a save that runs out of main memory, the
undo exchange, and the redraw of a point.

usage: geo_document_check.py ORVANTIS-PROBE
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, png_rgb_rows  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from geo_records import FIELDS, geodoc_results, geodoc_scene, item_bytes, number, point_record  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_document_")

# The document's style words as a new object takes them: label colour,
# line style, line colour, fill colour (low three bits), fill pattern.
STYLE = (0, 1, 0, 254, 1)


def styled(fw1, fw2, style=STYLE):
    label, line_style, line_colour, fill, pattern = style
    fw1 = (fw1 & ~0x7000) | (line_style & 7) << 12
    fw2 = (fw2 & ~0x7FF0) | (label & 7) << 4 | (line_colour & 7) << 7 | (fill & 7) << 10 | (pattern & 3) << 13
    return fw1, fw2


def u16(v):
    return v.to_bytes(2, "big")


def u32(v):
    return v.to_bytes(4, "big")


def generator(points=0):
    """The record of a fresh name generator with `points` point names given
    (the letter scheme's index)."""
    head = bytes.fromhex("00010001760000" "00020000720006")
    letters = b"\x00\x02" + u16(points) + b"\x41\x00\x1A"
    tail = bytes.fromhex("000100014C0000" "00010001430000" "00010001750000" "00010001580000" "00010001590000"
                         "00040001")
    return head + letters + tail


# The window a new document is stored with: x minimum, y minimum, x maximum,
# y maximum.
DEFAULT_WINDOW = ("-7.64", "-3.8", "7.68", "3.84")


def document(objects=b"\x03\x00\x00", display=b"\x03\x00\x00", points=0, version=2, window=DEFAULT_WINDOW):
    body = u16(206) + u16(version)
    body += bytes([0x00])  # display mode 0, display flags 0
    if version == 2:
        body += number("1") + bytes([0x40]) + u16(0)
        body += b"".join(u32(v) for v in STYLE)
    for v in window:
        body += number(v)
    body += generator(points) + objects + display
    body += u16(20) + u16(10) + b"\x03\x00\x00" + u16(0)
    return u16(1) + body


def padded(b):
    return b + bytes(-len(b) % 4)


def scene(lines, *options):
    return geodoc_scene(PROBE, TMP, lines, *options)


def results(lines, *options):
    return geodoc_results(PROBE, TMP, lines, *options)


def hexs(b):
    return " ".join("%02X" % x for x in b)


def put_line(name, data, item_type=212):
    return "put %s %d %s" % (name, item_type, data.hex().upper())


def check_empty_document():
    out = results(["open G", "save", "item G"])
    check(out[0] == "loaded=0 err=0 objects=0", "open of a missing item: %s" % out[0])
    check(out[1] == "1 err=0", "save: %s" % out[1])
    want = padded(document())
    check(len(document()) == 165 and out[2].startswith("type=212 size=168 "), "empty item: %s" % out[2][:30])
    check(item_bytes(out[2]) == want, "empty item bytes:\n  %s\n  want %s" % (hexs(item_bytes(out[2])), hexs(want)))


def check_point_document():
    image = os.path.join(TMP, "point.img")
    out = results(["open G", "addpoint 1 2", "undopoint", "save", "item G", "save", "item G"], "--image", image)
    check(out[1] == '#1 "A"', "addpoint: %s" % out[1])
    fw1, fw2 = styled(0x9064, 0x0C06)
    record = point_record("A", "1", "2", (0x0009, fw1, fw2))
    want = padded(document(b"\x03\x00\x02" + record + b"\x00\x00", b"\x03\x00\x02\x00\x00", points=1))
    check(item_bytes(out[4]) == want, "point item bytes:\n  %s\n  want %s" % (hexs(item_bytes(out[4])), hexs(want)))
    check(out[3] == "1 err=0" and out[5] == "1 err=0", "saves: %s, %s" % (out[3], out[5]))
    check(out[4] == out[6], "two saves differ")
    again = results(["open G", "objects", "save", "item G"], "--load", image)
    check(again[0] == "loaded=1 err=0 objects=1", "reopen: %s" % again[0])
    check(again[1] == "1" and again[2].startswith('#1 tag=7 name="A" fw=0009,%04X,%04X state=0' % (fw1, fw2)),
          "objects after reopen: %s" % again[1:3])
    check(" p=7,1E0,2E0," in again[2], "point position: %s" % again[2])
    check(again[3] == "1 err=0" and again[4] == out[4], "reopened save: %s" % again[3])


def v1_point(name, x, y, fw):
    """A version-0/1 point record: 4 flag bytes whose byte 3 holds fw1 b9-b11,
    one line-style bit, fw1 b15, fw2 b0-b2."""
    fields = []
    for f in FIELDS:
        if f == (1, 12, 3):
            f = (1, 12, 1)
        fields.append(f)
        if f == (2, 2, 1):
            break
    bits = "".join(format((fw[w] >> low) & ((1 << width) - 1), "0%db" % width) for w, low, width in fields)
    assert len(bits) == 32
    flags = bytes(int(bits[i:i + 8], 2) for i in range(0, 32, 8))
    n = name.encode()
    return b"\x00\x07" + flags + u16(len(n)) + n + b"\x00\x07" + number(x) + number(y) + number("0")


def check_version1():
    record = v1_point("A", "1", "2", (0x0009, 0x8064, 0x0006))
    item = document(b"\x03\x00\x02" + record + b"\x00\x00", b"\x03\x00\x02\x00\x00", points=1, version=1)
    out = results([put_line("G", item), "open G", "doc", "objects"])
    check(out[1] == "loaded=1 err=0 objects=1", "version 1 open: %s" % out[1])
    check(out[2] == 'undo=0 changed=1 conserr=0 scales=0 mode=0 flags=0 scale=1E0 window=-7.64E0,7.68E0,3.84E0,'
          '-3.8E0 mask=511 bytes=0,1 word=0 path="" style=0,1,0,254,1', "version 1 doc: %s" % out[2])
    fw = out[4].split(" fw=")[1].split(" ")[0].split(",")
    fw1, fw2 = int(fw[1], 16), int(fw[2], 16)
    check((fw1 >> 12) & 7 == 1, "version 1 line style: %04X" % fw1)
    check(fw2 == (0x0006 & 0x000F) | 0x0C00, "version 1 fw2: %04X" % fw2)


def check_refused_items():
    newer = padded(document(version=3))
    damaged = padded(document(b"\x03\x00\x02" + point_record("A", "1", "2", (0x0009, 0x9064, 0x0C06)) +
                              b"\x00\x03\x00\x09" + bytes(20) + b"\x00\x00", b"\x03\x00\x00", points=1))
    for item, want in ((newer, "loaded=0 err=36 objects=0"), (damaged, "loaded=0 err=25 objects=1")):
        out = results([put_line("G", item), "open G", "addpoint 0 0", "save", "item G"])
        check(out[1] == want, "refused open: %s, want %s" % (out[1], want))
        err = want.split(" ")[1]
        check(out[3] == "0 " + err, "refused save: %s" % out[3])
        check(item_bytes(out[4]) == item, "refused item changed: %s" % out[4][:60])
    out = results(["put G 1 00000000", "open G", "addpoint 1 1", "save", "item G"])
    check(out[3] == "0 err=51", "save over another type: %s" % out[3])
    check(out[4].startswith("type=1 size=4 "), "other type kept: %s" % out[4])


def check_full_memory():
    image = os.path.join(TMP, "three.img")
    out = results(["open G", "addpoint 1 1", "addpoint 2 2", "addpoint 3 3", "save", "item G", "mm_free_space"],
                  "--image", image)
    check(out[4] == "1 err=0", "three-point save: %s" % out[4])
    free = int(out[6].split("free=")[1].split(" ")[0])
    fill = (free - 20 - 20) // 4 * 4  # an item's entry takes 20 bytes
    out2 = results(["open G", "put FILL 1 zeros:%d" % fill, "mm_free_space", "addpoint 5 5", "save", "item G"],
                   "--load", image)
    check(out2[1] == "0", "fill: %s" % out2[1])
    left = int(out2[2].split("free=")[1].split(" ")[0])
    check(left <= 24, "free after the fill: %d" % left)
    check(out2[4].startswith("0 err=") and out2[4] != "0 err=0", "save into full memory: %s" % out2[4])
    check(out2[5] == out[5], "item changed by a failed save")


def check_undo():
    out = results(["open G", "undo", "doc", "undopoint", "addpoint 3 3", "undo", "show #1", "doc", "undo", "show #1",
                   "doc"])
    check(out[2].startswith("undo=0 "), "undo on a fresh document: %s" % out[2])
    check(" state=1 " in out[6] and out[7].startswith("undo=2 "), "after undo: %s / %s" % (out[6], out[7]))
    check(" state=2 " in out[9] and out[10].startswith("undo=1 "), "after redo: %s / %s" % (out[9], out[10]))


def check_redraw():
    shot = os.path.join(TMP, "point.png")
    trace = os.path.join(TMP, "point.trace")
    results(["open G", "addpoint 0 0", "redraw"], "--shot", shot, "--trace", trace)
    rows = png_rgb_rows(shot)
    inked = [(x, y) for y in range(117, 124) for x in range(188, 195) if rows[y][x] != (255, 255, 255)]
    check(len(inked) > 0, "no point drawn near (191, 120)")
    text = open(trace, encoding="utf-8").read()
    check('"A"' in text, "the label A is not drawn: %s" % text[:200])


def main():
    check_empty_document()
    check_point_document()
    check_version1()
    check_refused_items()
    check_full_memory()
    check_undo()
    check_redraw()
    if failures:
        print("%d failure(s)" % len(failures))
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
