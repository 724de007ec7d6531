#!/usr/bin/env python3
"""The Pie chart and the Bar graph drawn by the probe's `scene statplot`:
STAT10, the percentage list and "VWIN" read back from the written image,
texts from the trace and pixels from the shot. One part a test.

usage: check_piebar.py ORVANTIS-PROBE PART
"""
import os
import sys
import tempfile
from decimal import Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures, png_rgb_rows, stored_real  # noqa: E402

PROBE, PART = sys.argv[1], sys.argv[2]
TMP = tempfile.mkdtemp(prefix="orv_piebar_")
BLACK = (0, 0, 0)
PIE, BAR = "1=1,30,1,2,0", "1=1,31,1,2,0"


def extended_records(**fields):
    """The five default extended records, with record 1's bytes changed
    (`b12=3` puts 3 into byte 12)."""
    out = bytearray()
    for slot in range(5):
        r = bytearray(84)
        r[2] = r[8] = r[17] = 1
        r[19] = 0x14
        r[20:28] = bytes([0x41, 0x03, 0x10, 0x01, 0x40, 0x01, 0x20, 0x01])
        r[28], r[29] = 0x10, 0x01
        if slot == 1:
            for name, value in fields.items():
                r[int(name[1:])] = value
        out += r
    return out.hex()


def write_extended(**fields):
    return "var_gcnd_write %s %s" % (bytes(70).hex(), extended_records(**fields))


def scene(name, slot, *args, keys=None):
    """Runs the scene; its output, the image, the trace and the shot."""
    docs = os.path.join(TMP, name + "_docs")
    os.makedirs(docs, exist_ok=True)
    image, trace, shot = (os.path.join(TMP, name + ext) for ext in (".img", ".trace", ".png"))
    cmd = [PROBE, "scene", "statplot", "--slot", slot] + list(args) + [
        "--lang", "0", "--image", image, "--documents", docs, "--clock", "virtual", "--timeout", "60",
        "--trace", trace, "--shot", shot]
    if keys:
        cmd += ["--keys", keys]
    r = orvcheck.run(cmd, text=True)
    check(r.returncode == 0, name + ": scene ran: " + r.stderr[-300:])
    return r.stdout, image, trace, shot


def read_lists(image, *lists):
    """Each (file, number) list of the image as Decimals, in one probe run."""
    ops = []
    for code, number in lists:
        ops += ["var_list_dim %d %d" % (code, number)] + [
            "sgraph_list_element %d %d %d" % (code, number, i) for i in range(1, 9)]
    r = orvcheck.run([PROBE, "mem", "--load", image] + ops, text=True)
    check(r.returncode == 0, "mem ran: " + r.stderr[-300:])
    lines = iter(r.stdout.split("\n"))
    out = []
    for _ in lists:
        count = int(next(lines).split("-> ")[1])
        values = [stored_real(next(lines).split("value=")[1]) for _ in range(8)]
        out.append(values[:count])
    return out


def pie_shares():
    out, image, trace, shot = scene("shares", PIE, write_extended(b12=3), "--list", "1=1,1,2")
    check("var_gcnd_write -> 0" in out, "extended records written: " + out)
    check("sgraph_auto_view_window -> 0 status=0" in out and "sgraph_draw_graphs -> 0" in out, "drawn: " + out)
    stat10, list3 = read_lists(image, (255, 10), (1, 3))
    check(stat10 == [25, 25, 50], "STAT10: %s" % stat10)
    check(list3 == [25, 25, 50], "the percentages copied into list 3: %s" % list3)
    texts = open(trace, encoding="utf-8").read()
    check('"25%"' in texts and '"50%"' in texts, "the value list shows the percentages")
    rows = png_rgb_rows(shot)
    for x, y in ((291, 48), (291, 204), (213, 126), (369, 126)):
        check(rows[y][x] == BLACK, "the circle in the border colour at (%d, %d): %s" % (x, y, rows[y][x]))


def pie_clear():
    """A Clear border drops the circle but keeps the value list."""
    out, _, trace, shot = scene("clear", PIE, write_extended(b22=0x11), "--list", "1=3,5,2,7,1")
    check("sgraph_draw_graphs -> 0" in out, "drawn: " + out)
    texts = [line.rsplit('"', 2)[1] for line in open(trace, encoding="utf-8") if line.startswith("TEXT")]
    shares = sorted({t for t in texts if t.endswith("%")})  # bold values are drawn twice
    check(shares == ["11.111%", "16.666%", "27.777%", "38.888%", "5.5555%"],
          "the five percentages in the value list: %s" % shares)
    rows = png_rgb_rows(shot)
    check(rows[48][291] != BLACK, "no circle at its top point: %s" % (rows[48][291],))


def pie_errors():
    for name, data, op, code in (("negative", "1=1,-1,2", None, 16), ("zero", "1=0,0", None, 69),
                                 ("list10", "10=1,2", write_extended(b8=10), 30)):
        args = ([op] if op else []) + ["--list", data]
        out, _, _, _ = scene(name, PIE, *args, keys="EXIT")
        check("sgraph_auto_view_window -> %d " % code in out, "%s: %s" % (name, out))


def bar_window():
    out, image, _, _ = scene("window", BAR, "--list", "1=3,5,2")
    check("sgraph_draw_graphs -> 0" in out, "drawn: " + out)
    r = orvcheck.run([PROBE, "mem", "--load", image, "vwin_read"], text=True)
    record = r.stdout.split("record=")[1].strip()
    window = [stored_real(record[24 * k:24 * k + 24]) for k in (0, 1, 4, 5)]
    third, sixth = Decimal(-7) / 3, Decimal(41) / 6
    expected = [Decimal("-0.1"), Decimal("12.5"), third, sixth]
    close = all(abs(a - b) < Decimal("1e-13") for a, b in zip(window, expected))
    check(close, "VWIN Xmin, Xmax, Ymin, Ymax: %s" % window)


def runs_of(row):
    out, x = [], 0
    while x < len(row):
        if row[x] == BLACK:
            start = x
            while x < len(row) and row[x] == BLACK:
                x += 1
            out.append((start, x - start))
        else:
            x += 1
    return out


def bar_runs():
    out, _, _, shot = scene("runs", BAR, "--list", "1=" + ",".join(["5"] * 12))
    check("sgraph_draw_graphs -> 0" in out, "drawn: " + out)
    found = False
    for row in png_rgb_rows(shot):
        bars = [r for r in runs_of(row) if 18 <= r[1] <= 24]
        if len(bars) == 12:
            found = True
            starts = [s for s, _ in bars]
            check(all(b - a == 30 for a, b in zip(starts, starts[1:])), "bars 30 pixels apart: %s" % starts)
            break
    check(found, "a row with the twelve bars' top edges")


{"pie_shares": pie_shares, "pie_clear": pie_clear, "pie_errors": pie_errors, "bar_window": bar_window, "bar_runs": bar_runs}[PART]()
sys.exit(1 if failures else 0)
