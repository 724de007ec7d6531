#!/usr/bin/env python3
"""The extents of traced curves from outside, in one `orvantis-probe geo`
run: for six test functions on seven x ranges (window y -30..30) the window
extent and the curve extent span exactly the x range, and their top and
bottom lie on the curve within the walk's resolution (a tenth and a
hundredth of the window's width) of its extremes; a point plot's box and
the Geometry view's fit reach its end and its highest point.

usage: geo_graph_extents_check.py ORVANTIS-PROBE"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvcheck import check, failures  # noqa: E402
from geo_probe_cases import probe_lines, run_cases  # noqa: E402

FUNCTIONS = {
    "sq": lambda x: x * x,
    "neg_sq": lambda x: -x * x,
    "sq_m2": lambda x: x * x - 2,
    "cube": lambda x: x ** 3,
    "lin": lambda x: 3 * x + 1,
    "x_m03": lambda x: x - 0.3,
}
RANGES = [(-3, 3), (-1, 2), (0.5, 3), (-3, -0.5), (-2.7, 0.3), (-0.2, 0.25), (1, 1.5)]


def extremes(f, low, high):
    """min and max of f on [low, high], from a fine grid and the ends (the
    functions turn at 0 at most)."""
    xs = [low + (high - low) * k / 20000 for k in range(20001)] + ([0] if low < 0 < high else [])
    values = [f(x) for x in xs]
    return min(values), max(values)


def rect(text):
    """left, right, top, bottom of a printed rectangle."""
    m = re.match(r"\[(\S+),(\S+),(\S+),(\S+) valid=1\]", text)
    return [float(v) for v in m.groups()] if m else None


def curves():
    calls, cases = [], []
    for name, f in FUNCTIONS.items():
        for low, high in RANGES:
            calls += ["G=test_graph fn:" + name, "set_x_range @G %s,%s" % (low, high), "set_y_range @G -30,30",
                      "geo_graph_window_extent @G", "curve_extent @G"]
            cases.append((name, f, low, high))
    results = probe_lines(PROBE, calls)
    for k, (name, f, low, high) in enumerate(cases):
        bottom, top = extremes(f, low, high)
        width = high - low
        for text, fraction in ((results[5 * k + 3], 0.1), (results[5 * k + 4], 0.01)):
            box = rect(text)
            what = "%s on %s..%s: %s" % (name, low, high, text)
            if not box:
                check(False, what)
                continue
            left, right, got_top, got_bottom = box
            check(left == low and right == high, what + ", x not the range")
            resolution = fraction * width
            check(top - resolution <= got_top <= top + 1e-9 and bottom - 1e-9 <= got_bottom <= bottom + resolution,
                  what + ", want y %s..%s within %s" % (bottom, top, resolution))


PLOT = "0,0;1,1;2,4;3,9;4,-2"
CASES = [
    ("D=data_plot " + PLOT, "graph"),
    ("geo_graph_window_extent @D", "[0,4E0,9E0,-2E0 valid=1] started=1"),
    ("P=gpointplot 5 " + PLOT, "object tag=18"),
    ("object_bounding_rect @P", "[0,4E0,9E0,-2E0 valid=1] ok=1"),
    ("W=geometry_view @P", "view objects=1"),
    ("fit_window @W", "x=0,4E0 y=-2E0,9E0"),
]


def main():
    curves()
    run_cases(PROBE, CASES)
    return 1 if failures else 0


if __name__ == "__main__":
    PROBE = sys.argv[1]
    sys.exit(main())
