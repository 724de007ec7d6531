#!/usr/bin/env python3
"""The statistical graphs drawn as the graph entry draws them, through the
probe's `scene statplot`: work lists and "VWIN" read back from the written
image, texts from the trace and pixels from the shot. One part a test.

usage: check_statplot.py ORVANTIS-PROBE PART
"""
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures, png_rgb_rows, stored_real  # noqa: E402

PROBE, PART = sys.argv[1], sys.argv[2]
TMP = tempfile.mkdtemp(prefix="orv_statplot_")
BLACK = (0, 0, 0)


def scene(name, *args, keys=None):
    """Runs the scene; its output, the image, the trace and the shot."""
    docs = os.path.join(TMP, name + "_docs")
    os.makedirs(docs, exist_ok=True)
    image, trace, shot = (os.path.join(TMP, name + ext) for ext in (".img", ".trace", ".png"))
    cmd = [PROBE, "scene", "statplot"] + list(args) + [
        "--lang", "0", "--set", "92=0", "--image", image, "--documents", docs, "--clock", "virtual",
        "--timeout", "60", "--trace", trace, "--shot", shot]
    if keys:
        cmd += ["--keys", keys]
    r = orvcheck.run(cmd, text=True)
    check(r.returncode == 0, name + ": scene ran: " + r.stderr[-300:])
    return r.stdout, image, trace, shot


MAX_ELEMENTS = 8


def read_back(image, *numbers):
    """STAT(n) of each number as Decimals, Xmin, Xmax, Ymin, Ymax of "VWIN"
    and the two common values of "G_CND", in one run of the probe."""
    ops = []
    for n in numbers:
        ops += ["var_list_dim 255 %d" % n] + ["sgraph_list_element 255 %d %d" % (n, i)
                                              for i in range(1, MAX_ELEMENTS + 1)]
    ops += ["vwin_read", "var_gcnd_read_field _ _"]
    r = orvcheck.run([PROBE, "mem", "--load", image] + ops, text=True)
    check(r.returncode == 0, "mem ran: " + r.stderr[-300:])
    lines = iter(r.stdout.split("\n"))
    lists = {}
    for n in numbers:
        count = int(next(lines).split("-> ")[1])
        values = [stored_real(next(lines).split("value=")[1]) for _ in range(MAX_ELEMENTS)]
        lists[n] = values[:count]
    record = next(lines).split("record=")[1]
    window = [stored_real(record[24 * k:24 * k + 24]) for k in range(11)]
    next(lines)
    common = [stored_real(next(lines).split("= ")[1]) for _ in range(2)]
    return lists, (window[0], window[1], window[4], window[5]), common


def drawn(out):
    check("sgraph_auto_view_window -> 0 status=0" in out, "window computed: " + out)
    check("sgraph_draw_graphs -> 0" in out, "graphs drawn: " + out)


def medbox():
    out, image, _, shot = scene("medbox", "--slot", "1=1,6,1,2,0", "--list", "1=1,2,3,4,5,6,7,8,9,50")
    drawn(out)
    lists, _, _ = read_back(image, 10, 11, 12)
    check(lists[10] == [1, 1, 3, 5.5, 8, 9, 50], "the seven box values: %s" % lists[10])
    check(lists[11] == [] and lists[12] == [], "no outlier lists")
    rows = png_rgb_rows(shot)
    top, above = (sum(1 for p in rows[r] if p == BLACK) for r in (51, 50))
    check(top >= 25 and top >= above + 20, "the box's top edge on screen row 51: %d, row 50: %d" % (top, above))


def hist_stored():
    out, image, _, _ = scene("hist", "var_gcnd_validate 100100000000000000000000 100100000000000000000000 0",
                             "--slot", "1=1,4,1,2,0", "--list", "1=1,2,2,3", "--stored", "1")
    drawn(out)
    lists, window, _ = read_back(image, 10, 11)
    check(lists[10] == [1, 2, 3], "class edges")
    check(lists[11] == [1, 2, 1], "class frequencies")
    xmin, xmax, ymin, ymax = window
    check((xmin, xmax) == (0.5, 4.5), "X range: %s %s" % (xmin, xmax))
    check(str(ymin) == "-0.666666666666667" and str(ymax) == "2.66666666666667", "Y range: %s %s" % (ymin, ymax))


def hist_popup():
    data = "3.2,4,5,6,7,8,9,10,11,12.5"
    out, image, trace, _ = scene("popup", "--slot", "1=1,4,1,2,0", "--list", "1=" + data, keys="EXE")
    drawn(out)
    check('"Histogram Setting"' in open(trace, encoding="utf-8").read(), "the popup shown")
    _, _, common = read_back(image)
    check(common == [3, stored_real("100105600000000000000000")], "Start 3 and Width 1.056: %s" % common)
    # The Start and Width rows end inside the frame: its right edge looks
    # beside them as beside the title.
    _, _, _, shot = scene("popup_frame", "--slot", "1=1,4,1,0,0", "--list", "1=" + data)
    rows = png_rgb_rows(shot)
    edge = rows[60][350:360]
    bad = [y for y in range(96, 144) if rows[y][350:360] != edge]
    check(not bad, "x 350-359 as on row 60 on rows 96-143; differs on %s" % bad[:5])


def scatter():
    out, image, _, _ = scene("scatter", "--slot", "1=1,1,1,2,0", "--list", "1=0,1,2,3,4,5,6",
                             "--list", "2=1,2,3,4,5,6,7")
    drawn(out)
    _, window, _ = read_back(image)
    check(window == (-1, 7, -1, 9), "the window with its margins: %s" % (window,))
    out, _, trace, _ = scene("flat", "--slot", "1=1,1,1,2,0", "--list", "1=1,2,3,4,5,6,7",
                             "--list", "2=2,2,2,2,2,2,2", keys="EXIT")
    check("sgraph_auto_view_window -> 28 status=0" in out, "no height: " + out)
    check("Range ERROR" in open(trace, encoding="utf-8").read(), "the error box shown")


def npplot():
    out, image, _, _ = scene("npplot", "--slot", "1=1,3,1,2,0", "--list", "1=3,1,2")
    drawn(out)
    lists, _, _ = read_back(image, 10, 11)
    check(lists[10] == [1, 2, 3], "the data in order")
    scores = lists[11]
    want = [statistics.NormalDist().inv_cdf(p) for p in (1 / 6, 1 / 2, 5 / 6)]
    check(len(scores) == 3 and all(abs(float(a) - b) < 1e-7 for a, b in zip(scores, want)), "scores %s" % scores)


{"medbox": medbox, "hist_stored": hist_stored, "hist_popup": hist_popup, "scatter": scatter, "npplot": npplot}[PART]()
sys.exit(1 if failures else 0)
