#!/usr/bin/env python3
"""Graph repaint, graph objects and the Geometry view from outside, through
`orvantis-probe geo`: the repaint of y = x^2 read back pixel by pixel, the
tick rules and label texts, the stored records of a function graph and a
point plot (against records built here) read and written again, the pixel
cache and the highlight colours, the view's empty fit and its picture
layout.

usage: geo_repaint_check.py ORVANTIS-PROBE"""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
from orvcheck import check, failures, read_png  # noqa: E402
from geo_probe_cases import dataset_record, probe_lines, run_cases  # noqa: E402

PLOT = dataset_record(False, 3, ["1", "-2.5", "3"]) + dataset_record(False, 3, ["2", "0", "4"])
# X ^ 2 as the program-text reader stores it.
EXPRESSION = "0003" + "58A832"


def colours(text):
    return dict((int(k, 16), int(v)) for k, v in (p.split(":") for p in text.split(",")))


def evals(n):
    return lambda got: got == "0 evals=%d" % n


def evals_above(n):
    return lambda got: got.startswith("0 evals=") and int(got.split("=")[1]) > n


CASES = [
    # Ticks skip the origin and the window's edges; end labels go on the
    # outermost ones; a window that starts at 0 ticks 0 and leaves it bare.
    ("G=test_graph fn:x", "graph"),
    ("geo_graph_apply_window @G ctx", "x=-1E1,1E1 y=-1E1,1E1"),
    ("geo_graph_draw_ticks @G ctx", "y=5E0,-5E0 x=5E0,-5E0 ylabels=- xlabels=-"),
    ("graph_set @G options 17", "0"),
    ("set_x_range @G 2,9", lambda got: got.startswith("x=2E0,9E0")),
    ("geo_graph_apply_window @G ctx", "x=2E0,9E0 y=-1E1,1E1"),
    ("geo_graph_draw_ticks @G ctx", "y=5E0,-5E0 x=2E0,4E0,6E0,8E0 ylabels=5E0,-5E0 xlabels=2E0,8E0"),
    ("set_x_range @G 0,10", lambda got: got.startswith("x=0,1E1")),
    ("geo_graph_apply_window @G ctx", "x=0,1E1 y=-1E1,1E1"),
    ("geo_graph_draw_ticks @G ctx", "y=5E0,-5E0 x=0,2E0,4E0,6E0,8E0 ylabels=5E0,-5E0 xlabels=8E0"),
    # A y label at the left edge would leave the screen: refused.
    ("geo_graph_label_y_tick ctx 5 0", lambda got: got.endswith("drawn=0")),
    ("geo_graph_label_y_tick ctx 5 5", lambda got: got.endswith("drawn=1")),
    ('geo_label_tidy "1.{0F}{89}03"', '"1{0F}3"'),
    ('geo_label_tidy "12"', '"12"'),
    ('geo_label_tidy "1.5{0F}{87}05"', '"1.5{0F}{87}5"'),
    ("geo_graph_value_text 0.5 4", '"0.5"'),
    ("geo_graph_value_text -5 4", '"{87}5"'),
    ("geo_graph_value_text UNDEF 4", '"Error"'),
    ("geo_graph_line_text 1,-1,2", '"1X{87}1Y+2"'),
    ("geo_graph_line_text 0.00001,1,-3", '"0X+1Y{87}3"'),
    ("graph_set @G marker 1.23456,-2", "0"),
    # Three digits after the point, as the view's rounding keeps them.
    ("geo_graph_marker_text @G", '"(1.235,{87}2)"'),
    ("geo_marker_label_box 0 100 50 30", "85,33,115,46"),
    ("geo_marker_label_box 7 100 50 30", "104,54,134,67"),
    # The fit keeps a function graph's x window; the marker snaps onto it.
    ("S=simple_graph fn:sq", "graph"),
    ("set_x_range @S -3,3", lambda got: got.startswith("x=-3E0,3E0")),
    ("fit_window @S", "x=-3E0,3E0 y=0,9E0"),
    ("set_marker_point @S 2,0", "marker=(2E0,0) t=0 placed=0"),
    ("snap_marker @S", "marker=(2E0,4E0) t=2E0 placed=0"),
    # Stored records: a point plot's two data sets, a function's text.
    ("P=gpointplot 3 1,2;-2.5,0;3,4", "object tag=18"),
    ("archive_write @P", lambda got: got.split(" ")[0].startswith("00010012") and got.split(" ")[0].endswith(PLOT)),
    ("Q=archive_read " + "00010012884020064030" + "0000" + PLOT, "object tag=18"),
    ("object_show @Q", "tag=18 kind=13 fw=0009,9044,0C04 graph=1 points=3 params=3"),
    ("archive_write @Q", lambda got: got.split(" ")[0] == "00010012884020064030" + "0000" + PLOT),
    ('F=gfunction "X^2"', "object tag=17"),
    ("archive_write @F", "00010011884020064030" + "0000" + EXPRESSION + " counted=17"),
    ("R=archive_read 00010011884020064030" + "0000" + EXPRESSION, "object tag=17"),
    ("archive_write @R", "00010011884020064030" + "0000" + EXPRESSION + " counted=17"),
    # A text longer than 255 bytes, a short record, a plot without its y set.
    ("archive_read 00010011884020064030" + "0000" + "0100" + "41" * 256, "ERR error=25"),
    ("archive_read 00010011884020064030" + "0000" + "0005" + "5841", "ERR error=25"),
    ("archive_read 00010012884020064030" + "0000" + dataset_record(False, 3, ["1", "2", "3"]), "ERR error=25"),
    ("object_bounding_rect @F", lambda got: got.endswith("ok=0")),
    # The cache: a second draw at the same scales and origin evaluates
    # nothing; a moved origin or force_redraw traces again.
    ("O=gfunction fn:sq", "object tag=17"),
    ("object_draw @O ctx 0", evals_above(0)),
    ("object_draw @O ctx 0", evals(0)),
    ("object_set @O force_redraw 1", "0"),
    ("object_draw @O ctx 0", evals_above(0)),
    ("object_set @O force_redraw 0", "0"),
    ("object_draw @O ctx 0", evals(0)),
    ("geo_view_anchor_px ctx 0,0 -7,3.84", "0"),
    ("object_draw @O ctx 0", evals_above(0)),
    # Highlighted: colour 0 in yellow, colour 5 in green.
    ("disp_fill_rows 0 65535", None),
    ("object_draw @O ctx 1", evals(0)),
    ("work_area_colours", lambda got: 0xFFE0 in colours(got) and 0x0000 not in colours(got)),
    ("object_set @O fw2 3716", "0"),
    ("disp_fill_rows 0 65535", None),
    ("object_draw @O ctx 1", evals(0)),
    ("work_area_colours", lambda got: 0x07E0 in colours(got) and 0xFFE0 not in colours(got)),
    # The empty view: the default window, padded by 1.3 about (0.02, 0.02).
    ("V=geometry_view", "view objects=0"),
    ("fit_window @V", "x=-7.64E0,7.68E0 y=-3.8E0,3.84E0"),
    ("geo_graph_fit_to_contents @V", lambda got: got.startswith("x=-9.938E0,9.978E0 y=-4.946E0,4.986E0")),
    ("geo_view_layout_backdrop @V 500 300 1", "x=0 y=0 srcx=0 srcy=108 w=500 h=300 format=2"),
    ("geo_view_layout_backdrop @V 100 50 1", "x=142 y=71 srcx=0 srcy=0 w=100 h=50 format=2"),
    ("geo_view_set_backdrop @V 1 100 50 100000 1 63488", "0"),
    ("geo_view_set_backdrop @V 2 100 50 147456 1 63488", "1 x=142 y=71 srcx=0 srcy=0 w=100 h=50 format=2"),
    # A view of one point plot fits its points.
    ("W=geometry_view @Q", "view objects=1"),
    ("fit_window @W", lambda got: got.startswith("x=")),
]


def parabola_repaint():
    """repaint of y = x^2 on -10..10 in both directions, each axis its own
    scale: one black row and column for the axes, three-pixel ticks at +-5
    only, nothing else but the curve, and the curve within a pixel of the
    parabola's image."""
    with tempfile.TemporaryDirectory() as folder:
        shot = os.path.join(folder, "repaint.png")
        got = probe_lines(sys.argv[1], ["G=simple_graph fn:sq", "repaint @G ctx"], ("--shot", shot))
        check(got[-1].startswith("0 evals="), "repaint: %r" % got)
        if not os.path.exists(shot):
            check(False, "repaint: no shot")
            return
        _, _, rows = read_png(shot)
    sx, sy = 383 / 20, 191 / 20

    def dark(x, y):
        p = rows[24 + y][3 * x:3 * x + 3]
        return p != b"\xff\xff\xff"

    axis_row, axis_column = round(10 * sy + 0.0001), round(10 * sx + 0.0001)
    check(all(dark(x, axis_row) for x in range(384)), "the x axis fills row %d" % axis_row)
    check(all(dark(axis_column, y) for y in range(192)), "the y axis fills column %d" % axis_column)
    ticks = set()
    for v in (5, -5):
        y = round((10 - v) * sy)
        ticks |= {(x, y) for x in range(axis_column - 3, axis_column + 1)}
        x = round((10 + v) * sx)
        ticks |= {(x, yy) for yy in range(axis_row, axis_row + 4)}
    check(all(dark(x, y) for x, y in ticks), "ticks at +-5")

    def on_curve(px, py):
        for k in range(-20, 21):
            x = (px + k / 20) / sx - 10
            if abs((10 - x * x) * sy - py) <= 1.0:
                return True
        return False

    stray = [(x, y) for y in range(192) for x in range(384)
             if dark(x, y) and y != axis_row and x != axis_column and (x, y) not in ticks and not on_curve(x, y)]
    check(not stray, "pixels off the axes, ticks and curve: %r" % stray[:10])
    # No ticks at the window's edges (x = +-10, y = +-10).
    for x in (0, 383):
        check(not any(dark(x, y) for y in range(axis_row + 1, axis_row + 4)), "no tick at column %d" % x)
    check(not any(dark(x, 0) for x in range(axis_column - 3, axis_column)), "no tick at y = 10")


def main():
    run_cases(sys.argv[1], CASES)
    parabola_repaint()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
