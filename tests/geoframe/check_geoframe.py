#!/usr/bin/env python3
"""The Geometry screen frame from outside (orvantis-probe scene geodoc): the
default and a set view window with its aspect, a refused window kept, the
stored-window test, unit suffixes, and the bottom bar's lines on the screen.

usage: check_geoframe.py ORVANTIS-PROBE
"""
import os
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
suffixes()
bar(1)
bar(0)
status_title()
sys.exit(1 if failures else 0)
