#!/usr/bin/env python3
"""SETUP's scroll arrows beside the values from outside: the test menu's
SETUP list scrolled by keys, in several languages. On the last screen each
arrow stands right of the value on its row, and every value fits the field's
seven cells; values of seven cells read whole.

usage: check_setup_arrows.py ORVANTIS-PROBE
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, finish, scene_trace  # noqa: E402

PROBE = sys.argv[1]
TEXT = re.compile(r'^TEXT x=(-?\d+) y=(-?\d+) (\S+) "(.*)"$')
VALUE_X, FIELD_CELLS, CELL, GB_CELL = 234, 7, 18, 24
ARROWS = ("\u2191", "\u2193")
TOP, BOTTOM = 24, 168  # screen rows of rows 1 and 7

# (language, DOWN presses, function key or "", the value on that row, its row)
ROADS = [
    (0, 8, "", "Connect", TOP),
    (0, 28, "", "Formula", BOTTOM),
    (0, 18, "F2", "Complex", None),
    (0, 20, "F4", "Norm1/E", None),
    (0, 37, "F1", "Intsect", None),
    (6, 18, "F2", None, None),
    (7, 37, "", None, None),
    (5, 37, "", None, None),
]


def width(font, text):
    return sum(GB_CELL if font.startswith("cp") and ord(c) > 0x7F else CELL for c in text)


def last_screen(trace):
    """The rows of the last SETUP screen drawn: {row: (value font, text)} and
    the arrows as (x, row), each value the last drawn on its row before the
    last arrows."""
    values, arrows = {}, []
    for line in trace.splitlines():
        m = TEXT.match(line)
        if not m:
            continue
        x, y, font, text = int(m.group(1)), int(m.group(2)), m.group(3), m.group(4)
        if text in ARROWS:
            arrows.append((x, y))
        elif x == VALUE_X:
            if arrows:  # a new screen begins after the last one's arrows
                values, arrows = {}, []
            values[y] = (font, text.rstrip())
    return values, arrows


for language, downs, key, want, row in ROADS:
    keys = " ".join(["MENU", "TEST", "2", "5"] + ["DOWN"] * downs + ([key] if key else []))
    road = "language %d, DOWN x%d %s" % (language, downs, key)
    status, trace = scene_trace(PROBE, "language", keys, str(language))
    check(status == 0, "%s: exit %d" % (road, status))
    values, arrows = last_screen(trace)
    check(values and arrows, "%s: a scrolled SETUP screen with arrows" % road)
    for y, (font, text) in values.items():
        check(width(font, text) <= FIELD_CELLS * CELL, "%s: %r is wider than the field" % (road, text))
    for x, y in arrows:
        if y in values:
            font, text = values[y]
            check(VALUE_X + width(font, text) <= x, "%s: the arrow at x %d covers %r" % (road, x, text))
    if want:
        rows = [y for y, (_, text) in values.items() if text == want]
        check(rows and (row is None or row in rows), "%s: %r on its row; drawn %s" % (road, want, values))
        check(any(y in rows for _, y in arrows), "%s: an arrow beside %r; arrows %s" % (road, want, arrows))
finish()
