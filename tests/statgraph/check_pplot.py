#!/usr/bin/env python3
"""Picture Plot from outside, through `orvantis-probe pplot`: its condition
items and "SETUP" read back from the written image, the setup rows, the
Step row edited by keys, and the markers in the overlay planes compared
with a rendering of the marker rows.

usage: check_pplot.py ORVANTIS-PROBE PART
       PART: items | rows | time | markers | split | trace
"""
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "stat"))
import orvcheck  # noqa: E402
from orvcheck import check, failures, folder_items  # noqa: E402
from pplot_markers import shape_rows  # noqa: E402

PROBE, PART = sys.argv[1], sys.argv[2]
TMP = tempfile.mkdtemp(prefix="orv_pplot_")
PLANE, WIDTH, ROWS = 36864, 384, 192


def pplot(*args, keys=None):
    argv = [PROBE, "pplot", "--documents", os.path.join(TMP, "D"), "--clock", "virtual"] + list(args)
    if keys:
        argv += ["--keys", keys]
    r = orvcheck.run(argv, text=True)
    check(r.returncode == 0, "pplot %s ran: %s" % (" ".join(args), r.stderr[-300:]))
    return r.stdout.splitlines()


def item(image, name):
    """The bytes of an item of "@PICTPLT" (found through the probe's own lookup)."""
    lines = pplot('mm_find_item "@PICTPLT" "%s"' % name, "--load", image)
    m = re.search(r"data=(\d+) size=(\d+)", "\n".join(lines))
    check(m is not None, "%s in the image: %s" % (name, lines))
    if not m:
        return b""
    data = open(image, "rb").read()
    return data[int(m.group(1)):int(m.group(1)) + int(m.group(2))]


def real(text):
    """A stored real of a small whole number: 10 n 00 ... (n < 10)."""
    return bytes([0x10, int(text)]) + bytes(10)


def check_items():
    image = os.path.join(TMP, "i1")
    out = pplot("pplot_store_start_width R 2 R 3 0", "pplot_read_graph_cond", "--image", image)
    check(out[0] == "pplot_store_start_width -> 0", "Start and Width stored: %s" % out[0])
    check(out[1].startswith("pplot_read_graph_cond -> 0 "), "records read: %s" % out[1][:60])
    cdx = item(image, "@SG_CDX")
    check(len(cdx) == 1028, "@SG_CDX is 1,028 bytes: %d" % len(cdx))
    record = (bytes(2) + bytes.fromhex("0200010002000500") + bytes(16) + bytes.fromhex("0100010001000500") +
              bytes.fromhex("0200010002000500") + bytes(10) + bytes.fromhex("0100") +
              bytes.fromhex("0001007441031100110014001200") + bytes(132))
    for k in range(5):
        check(cdx[24 + 200 * k:224 + 200 * k] == record, "extended record %d holds the defaults" % k)
    check(cdx[1024:1028] == bytes.fromhex("20000000"), "word 32 at 1024: %s" % cdx[1024:1028].hex())

    # Both out of range: nothing written; the settings written twice.
    image2 = os.path.join(TMP, "i2")
    out = pplot("pplot_store_start_width R 1E98 R 1E98 0", "pplot_write_setup", "pplot_write_setup", "--load", image,
                "--image", image2)
    check(out[0] == "pplot_store_start_width -> 28", "1E98 refused with 28: %s" % out[0])
    cnd = item(image2, "@SG_CND")
    check(cnd[0:12] == real(2) and cnd[12:24] == real(3), "Start 2 and Width 3 kept: %s" % cnd[:24].hex())
    names = folder_items(image2, "@PICTPLT")
    check(names.count("SETUP") == 1, "one SETUP item: %s" % names)
    check(len(item(image2, "SETUP")) == 32, "SETUP is 32 bytes")

    # A short "@SG_CND" (as a memory file may bring) reads as missing; a
    # stored graph type 27 reads as 1, a calculation code 0 as 20.
    out = pplot("pplot_write_calc_cond " + "00" * 42, "pplot_read_calc_cond",
                "pplot_write_graph_cond_both " + ("01001b00" + "00" * 28) * 5 + " null",
                "pplot_read_graph_cond")
    check(out[1].startswith("pplot_read_calc_cond -> 0 cond=1400"), "code 0 reads as 20: %s" % out[1][:40])
    check(out[3].startswith("pplot_read_graph_cond -> 0 records=01000100"), "type 27 reads as 1: %s" % out[3][:50])
    # Items cut short read as missing and are made whole again on a write.
    out = pplot('mm_create_folder "@PICTPLT"', 'var_create_in_folder "@PICTPLT" "@SC_CND" 20 null',
                'var_create_in_folder "@PICTPLT" "@SG_CND" 100 null', "pplot_read_calc_cond", "pplot_read_graph_cond",
                "pplot_write_graph_cond " + "00" * 160 + " null", "pplot_read_graph_cond")
    check(out[3].startswith("pplot_read_calc_cond -> 64"), "short @SC_CND is missing: %s" % out[3][:40])
    check(out[4].startswith("pplot_read_graph_cond -> 64"), "short @SG_CND is missing: %s" % out[4][:40])
    check(out[5] == "pplot_write_graph_cond -> 0", "@SG_CND made again: %s" % out[5])
    check(out[6].startswith("pplot_read_graph_cond -> 0"), "then read: %s" % out[6][:40])


def check_rows():
    out = pplot("--setting", "12=0x23", "row 12 apply 3", "row 12 apply 3")
    check(out == ["row 12 apply 3 -> 1 byte=0x00 setup43=0x00", "row 12 apply 3 -> 1 byte=0x10 setup43=0x10"],
          "Fix 3, Norm, Norm: %s" % out)
    out = pplot("--setting", "12=0x35", "row 12 apply 4", "row 12 describe")
    check(out[-1] == 'row 12 label=1014 value=4:0:"Sci5/E"', "Eng on Sci 5: %s" % out)
    out = pplot("--setting", "8=2", "row 8 describe")
    check(out == ['row 8 label=984 value=0:2005:""'], "Coord W/Trace: %s" % out)
    # Rows that take values as given, and choices a row does not offer.
    cases = [("row 3 apply 5", "-> 1 byte=0x04"), ("row 3 apply 6", "-> 0 byte=0x04"),
             ("row 9 apply 3", "-> 1 byte=0x03"), ("row 1 apply 3", "-> 0 byte=0x00"),
             ("row 6 apply 2", "-> 1 byte=0x01"), ("row 8 apply 3", "-> 0 byte=0x00")]
    out = pplot(*[c for c, _ in cases], "setup_get 19")
    for (call, want), line in zip(cases, out):
        check(want in line, "%s: %s" % (call, line))
    check(out[-1].endswith("-> 1"), "Angle Rad reaches SETUP byte 19: %s" % out[-1])
    out = pplot("--setting", "3=3", "row 3 describe", "row 4 apply 1", keys="EXIT")
    check(out[0] == 'row 3 label=1641 value=3:0:""', "Plot Type 3 is a picture: %s" % out[0])
    check(out[1].startswith("row 4 apply 1 -> 0"), "a cancelled colour list changes nothing: %s" % out[1])


def check_time():
    image = os.path.join(TMP, "i4")
    out = pplot("pplot_time_row_apply 53 1 1", "pplot_time_row_apply 48 1 1", "--image", image,
                "--trace", os.path.join(TMP, "t4"), keys="EXE EXE EXIT EXIT")
    check(out[0].startswith("pplot_time_row_apply -> 1") and out[0].endswith("step=100500000000000000000000"),
          "Step 5 stored: %s" % out[0])
    check(out[1].startswith("pplot_time_row_apply -> 0") and out[1].endswith("step=100500000000000000000000"),
          "Step 0 refused, 5 kept: %s" % out[1])
    trace = open(os.path.join(TMP, "t4"), encoding="utf-8").read()
    check('" Invalid Setting "' in trace, "box 69 shown")
    # The row: its label, ":" after it and the value from text column 7.
    check(trace.startswith('TEXT x=0 y=48 large " Step "\nTEXT x=108 y=48 large ":"\nTEXT x=126 y=48 large "0'),
          "the Step row drawn: %s" % trace[:120])
    setup = item(image, "SETUP")
    check(setup[14:26] == real(5), "SETUP Step: %s" % setup[14:26].hex())
    # Start -1E+10 refused, -9.9E+9 taken (keys: (-) 9 . 9 EXP 9).
    out = pplot("pplot_time_row_apply 135 0 0", keys="9 DOT 9 EXP 9 EXE")
    check(out[0].startswith("pplot_time_row_apply -> 1 start=6"), "Start -9.9E+9 taken: %s" % out[0])
    out = pplot("pplot_time_row_apply 135 0 0", keys="1 EXP 1 0 EXE EXIT EXIT")
    check(out[0].startswith("pplot_time_row_apply -> 0 start=0000"), "Start -1E+10 refused: %s" % out[0])
    out = pplot("pplot_time_row_apply 30020 0 0")
    check(out[0].startswith("pplot_time_row_apply -> 0"), "a key that starts nothing: %s" % out[0])


def render(points, shape, limit=None):
    """The plane a marker drawing gives: a marker per point, later over earlier."""
    plane = [[15] * WIDTH for _ in range(ROWS)]
    rows = shape_rows(shape)
    for x, y, _, colour in points[:limit]:
        value = colour if 0 <= colour <= 7 else 0
        column, row = 3 + x, 189 - y
        for r in range(19):
            for c in rows[r]:
                px, py = column - 9 + c, row - 9 + r
                if 0 <= px < WIDTH and 0 <= py < ROWS:
                    plane[py][px] = value
    return bytes((line[2 * b] << 4) | line[2 * b + 1] for line in plane for b in range(WIDTH // 2))


def check_markers():
    points = [(97, 89, 0, 4), (0, 50, 0, 2), (200, 2, 0, 7)]
    args = []
    for p in points:
        args += ["--point", ",".join(map(str, p))]
    for shape in range(5):
        planes = os.path.join(TMP, "p%d" % shape)
        pplot("--type", str(shape), *args, "pplot_draw_markers", "--planes", planes)
        data = open(planes, "rb").read()
        check(len(data) == 2 * PLANE, "both planes written")
        check(data[:PLANE] == render(points, shape), "plane 0 of Plot Type %d" % shape)
        check(data[PLANE:] == b"\xff" * PLANE, "plane 1 untouched for Plot Type %d" % shape)
    planes = os.path.join(TMP, "plimit")
    pplot("--type", "0", "--limit", "1", *args, "pplot_draw_markers", "--planes", planes)
    check(open(planes, "rb").read()[:PLANE] == render(points, 0, 1), "--limit 1 draws the first marker only")


def nibble(data, x, y):
    b = data[y * 192 + x // 2]
    return b >> 4 if x % 2 == 0 else b & 15


def check_split():
    planes = os.path.join(TMP, "p6")
    pplot("--layout", "1", "--point", "376,90,2,4", "pplot_show_trace_point 1 0", "--planes", planes)
    data = open(planes, "rb").read()
    gap = [nibble(data, x, y) for y in range(ROWS) for x in (191, 192, 193)]
    check(set(gap) == {15}, "columns 191-193 stay transparent")
    left = [x for y in range(ROWS) for x in range(192) if nibble(data, x, y) != 15]
    right = [x for y in range(ROWS) for x in range(192, WIDTH) if nibble(data, x, y) != 15]
    check(left and max(left) == 190 and min(left) == 179 + 5, "left marker cut at 190: %s" % sorted(set(left)))
    check(right and min(right) == 194 and max(right) == 196 + 4, "right marker cut at 194: %s" % sorted(set(right)))
    colours = {nibble(data, x, y) for y in range(ROWS) for x in range(WIDTH)} - {15}
    check(colours == {4}, "both halves in colour 4: %s" % colours)
    # With the mark on, the traced point stays out of the right half.
    planes = os.path.join(TMP, "p7")
    pplot("--layout", "1", "--point", "376,90,2,4", "pplot_show_trace_point 1 1", "--planes", planes)
    data = open(planes, "rb").read()[PLANE:]
    check(any(nibble(data, x, 99) == 4 for x in range(191)), "marked point drawn on the left into plane 1")
    check(all(nibble(data, x, y) == 15 for y in range(ROWS) for x in range(192, WIDTH)), "right half left out")


def check_trace():
    """The graph screen's trace over Picture Plot's Scatter graph: while it
    runs the traced point is left out of plane 1 (the mark on), on leaving
    every point is drawn again into plane 0 (the mark off)."""
    points = [(10, 20, 0, 1), (50, 60, 0, 1), (90, 100, 0, 1)]
    args, lists = [], []
    for p in points:
        args += ["--point", ",".join(map(str, p))]
    for number, k in ((1, 0), (2, 1)):
        lists.append("var_list_create 0 %d %d" % (number, len(points)))
        lists += ["var_list_store_element 0 %d %d R %d" % (number, i + 1, p[k]) for i, p in enumerate(points)]
    planes = os.path.join(TMP, "ptrace")
    out = pplot(*args, "var_statgraph_defaults", *lists, "sgraph_stat_command 5 1", "--planes", planes,
                keys="CODE:30210 RIGHT EXIT EXIT")
    check(any(line.startswith("sgraph_stat_command -> ") for line in out), "the graph screen ran: %s" % out[-3:])
    data = open(planes, "rb").read()
    check(data[:PLANE] == render(points, 0), "plane 0: every marker after the trace")
    check(data[PLANE:] == render(points[:1] + points[2:], 0), "plane 1: point 2, traced last, left out")


PARTS = {"items": check_items, "rows": check_rows, "time": check_time, "markers": check_markers,
         "split": check_split, "trace": check_trace}
PARTS[PART]()
sys.exit(1 if failures else 0)
