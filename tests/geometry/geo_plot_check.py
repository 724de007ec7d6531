#!/usr/bin/env python3
"""Function graphs and data plots from outside, in one `orvantis-probe geo`
run: a function graph's fit keeps its x window, its hit test walks the
rectangle's own x range, its marker snaps onto the curve at its x, and its
clone keeps the view; a data plot breaks at an undefined point, a plot of
one point hits nothing, and its clone starts with the default window.

usage: geo_plot_check.py ORVANTIS-PROBE"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvcheck import failures  # noqa: E402
from geo_probe_cases import run_cases  # noqa: E402

CASES = [
    ("G=simple_graph fn:sq", "graph"),
    ("set_x_range @G -3,3", "x=-3E0,3E0 y=-1E1,1E1 steps=2E0,5E0 sample=2E-1 options=1"),
    ("fit_window @G", "x=-3E0,3E0 y=0,9E0"),
    ("geo_graph_fit_to_contents @G", "x=-3E0,3E0 y=-1.35E0,1.035E1 steps=2E0,5E0 sample=2E-1 options=1"),
    ("set_marker_point @G 2,0", "marker=(2E0,0) t=0 placed=0"),
    ("snap_marker @G", "marker=(2E0,4E0) t=2E0 placed=0"),
    ("K=geo_graph_clone @G", "graph"),
    ("geo_graph_show @K", "x=-3E0,3E0 y=-1.35E0,1.035E1 steps=2E0,5E0 sample=2E-1 options=1"),
    # The hit test walks the rectangle's x range, outside the window too.
    ("L=simple_graph fn:x", "graph"),
    ("set_x_range @L -1,1", "x=-1E0,1E0 y=-1E1,1E1 steps=5E-1,5E0 sample=5E-2 options=1"),
    ("hit_test @L 4.9,5.1,5.1,4.9", "1"),
    ("hit_test @L 4.9,5.1,3,2", "0"),
    # No value at the marker's x: the nearest-point search.
    ("R=simple_graph fn:sqrt", "graph"),
    ("set_marker_point @R -1,0", "marker=(-1E0,0) t=0 placed=0"),
    ("snap_marker @R", lambda f: re.match(r"marker=\((\S+),(\S+)\)", f) and abs(float(f.split("(")[1].split(",")[0])) < 0.5),
    ("E=simple_graph fn:expr:\"X^2\"", "graph"),
    ("fit_window @E", "x=-1E1,1E1 y=0,1E2"),
    # A plot with an undefined point: both its segments are missing.
    ("D=data_plot 0,0;1,1;2,0;3,undef;4,0;5,1", "graph"),
    ("hit_test @D 0.4,0.6,0.6,0.4", "1"),
    ("hit_test @D 2.4,2.6,0.1,-0.1", "0"),
    ("hit_test @D 3.4,3.6,0.1,-0.1", "0"),
    ("hit_test @D 4.4,4.6,0.6,0.4", "1"),
    ("curve_extent @D", "[0,5E0,1E0,0 valid=1] ok=1"),
    ("set_x_range @D 0,5", "x=0,5E0 y=-1E1,1E1 steps=1E0,5E0 sample=1E-1 options=1"),
    ("C=geo_graph_clone @D", "graph"),
    ("geo_graph_show @C", "x=-1E1,1E1 y=-1E1,1E1 steps=5E0,5E0 sample=5E-1 options=1"),
    ("hit_test @C 0.4,0.6,0.6,0.4", "1"),
    ("draw_contents @D ctx", lambda f: f.startswith("drawn")),
    # One point: nothing to hit; its extent is the point.
    ("P=data_plot 1,2", "graph"),
    ("hit_test @P 0,2,3,1", "0"),
    ("curve_extent @P", "[1E0,1E0,2E0,2E0 valid=1] ok=1"),
    # The base fit through the interpolated curve: a flat plot is widened.
    ("F=data_plot 0,3;1,3;2,3", "graph"),
    ("fit_window @F", "x=0,2E0 y=2.9999E0,3.0001E0"),
]


def main():
    run_cases(sys.argv[1], CASES)
    return 1 if failures else 0

if __name__ == "__main__":
    sys.exit(main())
