#!/usr/bin/env python3
"""The Geometry screen frame from outside (orvantis-probe scene geodoc): the
default and a set view window with its aspect, a refused window kept, the
stored-window test, windows saved and opened again or followed by an undone
first length, unit suffixes, and the bottom bar's lines on the screen.

usage: check_geoframe.py ORVANTIS-PROBE
"""
import os
import random
import sys
import tempfile
from decimal import Decimal

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "geometry"))
from orvcheck import check, failures, pngfile  # noqa: E402
from geo_records import geodoc_scene, geodoc_steps  # noqa: E402

PROBE = sys.argv[1]
KEYS = ["--keys", "EXIT EXIT EXIT EXIT"]


def results(lines, *options):
    """Each line's result with the box lines printed before it."""
    tmp = tempfile.mkdtemp(prefix="geoframe_")
    code, got, out = geodoc_steps(PROBE, tmp, ["open T"] + lines, *KEYS, *options)
    check(code == 0, "geodoc exited %d for %s" % (code, lines[:3]))
    check(len(got) == len(lines) + 1, "one result a line: %s" % out)
    return got[1:]


def window(text):
    """(x lo, x hi, y lo, y hi) of a `vw` result."""
    x, y = text.split(" ")
    lo, hi = x[2:].split(",")
    ylo, yhi = y[2:].split(",")
    return tuple(Decimal(v) for v in (lo, hi, ylo, yhi))


def view_window():
    (default, _), (set_, _), (refused, boxes), (kept, _) = results(
        ["vw", "vwset 0 10 1 0 1", "vwset 1 1 1 0 1", "vw"])
    check(window(default) == (Decimal("-7.64"), Decimal("7.68"), Decimal("-3.8"), Decimal("3.84")),
          "default window: %s" % default)
    x0, x1, y0, y1 = window(set_)
    height = Decimal(10) * 191 / 383
    check((x0, x1) == (0, 10), "set x range: %s" % set_)
    check(abs((y0 + y1) / 2 - Decimal("0.5")) < Decimal("1E-9"), "y centred on 0.5: %s" % set_)
    check(abs((y1 - y0) - height) < Decimal("1E-9"), "height 10*191/383: %s" % set_)
    check(boxes == ["error-box 28"], "refused window shows error 28: %s" % boxes)
    check(refused == set_ and kept == set_, "refused window keeps the old one: %s / %s" % (refused, kept))


def check_window():
    cases = [("0 0.0001 0", "0"), ("0 0.00009 0", "28"), ("1 1 0", "28"), ("1 2 1E-9", "0"),
             ("1 2 1E-10", "28"), ("0 3000000 0", "28")]
    got = results(["checkwin " + a for a, _ in cases])
    for (args, want), (result, _) in zip(cases, got):
        check(result == want, "checkwin %s: %s, want %s" % (args, result, want))


def saved_windows():
    """Seeded windows +-1E-4..+-1E6, about 0 and off centre: each one
    `vwset` takes comes back after save and open, without a box (an
    off-centre y range to its last digits: the aspect is worked out again)."""
    rng = random.Random(248)
    windows = [(Decimal(h), Decimal(0)) for h in ("1000000", "500000", "101217", "999000", "0.0001")]
    for i in range(24):
        half = Decimal(10) ** Decimal(rng.uniform(-4, 6))
        windows.append((half, Decimal(0) if i % 2 == 0 else half * Decimal(rng.uniform(-3, 3))))
    lines = []
    for half, centre in windows:
        lo, hi = (centre - half, centre + half)
        lines += ["vwset %.6E %.6E %.6E %.6E 1" % (lo, hi, centre + half / 2, centre - half / 2), "save", "open T", "vw"]
    got = results(lines)
    for i in range(0, len(lines), 4):
        (set_, boxes), _, (opened, open_boxes), (again, _) = got[i:i + 4]
        if boxes:
            continue
        width = window(set_)[1] - window(set_)[0]
        same = all(abs(a - b) <= width * Decimal("1E-12") for a, b in zip(window(again), window(set_)))
        check(not open_boxes and same, "%s: %s after open, %s" % (lines[i], again, open_boxes))


def undone_first_length():
    """A first length scales the window with the figure; its undo gives the
    window back, also one symmetric about 0 at +-1E6."""
    for bounds in ("-1000000 1000000 500000 -500000", "-0.001 0.003 0.0021 0.0019", "-300 300 100 -100"):
        got = results(["vwset %s 1" % bounds, "addpoint 1 1", "addpoint 2 1", "segment #1 #2", "vw", "undopoint",
                       "select #3", "setkind 2", 'store "0.5"', "vw", "undo", "vw"])
        before, scaled, after = got[4][0], got[9][0], got[11][0]
        check(got[8] == ("0 stored=1", []), "%s: 0.5 stored: %s" % (bounds, got[8]))
        check(all(abs(s - b / 2) <= abs(b) * Decimal("1E-12") for s, b in zip(window(scaled), window(before))),
              "%s: the window halved with the figure: %s" % (bounds, scaled))
        check(after == before and not any(b for _, b in got), "%s: undo gives %s back: %s" % (bounds, before, after))


def suffixes():
    cases = [("2 0 0 1", '""'), ("7 0 0 1", '""'), ("2 2 0 1", '"cm"'), ("7 2 0 1", '"cm{8B}"'),
             ("12 2 0 1", '"{9C}"'), ("12 2 1 1", '"rad"'), ("12 2 0 0", '""'), ("22 0 1 1", '"rad"'),
             ("8 7 0 1", '"yd"')]
    got = results(["suffix " + a for a, _ in cases])
    for (args, want), (result, _) in zip(cases, got):
        check(result == want, "suffix %s: %s, want %s" % (args, result, want))


def bar(shown):
    tmp = tempfile.mkdtemp(prefix="geoframe_bar_")
    shot = os.path.join(tmp, "bar.png")
    code, out = geodoc_scene(PROBE, tmp, ["open T", "setbar %d" % shown, "bar"], *KEYS, "--shot", shot)
    check(code == 0, "bar %d: exit %d %s" % (shown, code, out))
    w, h, rows = pngfile.read(shot)
    check((w, h) == (384, 216), "shot size %d x %d" % (w, h))

    def inked(x, y):
        return rows[y][x][:3] != (255, 255, 255)

    row = [x for x in range(384) if inked(x, 188)]
    columns = {c: [y for y in range(216) if inked(c, y)] for c in (70, 334, 362)}
    if shown:
        check(row == list(range(48, 384)), "bar line on row 188 from x 48 to 383: %s" % row[:4])
        for c, ys in columns.items():
            check(ys == list(range(188, 216)), "bar column %d from row 188 to 215: %s" % (c, ys[:4]))
    else:
        check(not row, "no bar line without the bar: %s" % row[:4])
        check(not any(columns.values()), "no bar columns without the bar")


def status_title():
    (title, _), = results(["get status_title"])
    check(title == '""', "no title after opening: %s" % title)


view_window()
check_window()
saved_windows()
undone_first_length()
suffixes()
bar(1)
bar(0)
status_title()
sys.exit(1 if failures else 0)
