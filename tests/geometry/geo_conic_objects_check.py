#!/usr/bin/env python3
"""Conics of a Geometry document from outside (orvantis-probe scene geodoc):
a parabola through a pinned point, an ellipse on pinned axis ends, the
measures, a large turned circle zoomed onto one chord, a saved and reopened
conic, a conic's image that follows its source, and the golden outlines of a hyperbola and a parabola.

usage: geo_conic_objects_check.py ORVANTIS-PROBE [--update]
(--update rewrites geo_conic_golden.txt)
"""
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, png_rgb_rows  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from geo_records import geodoc_results  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_conic_objects_")
PINNED = "0C05"
WHITE = (255, 255, 255)


def results(lines, *options):
    return geodoc_results(PROBE, TMP, ["open G"] + lines, *options)[1:]


def shape(show):
    """The six numbers and the kind of a `show` line's shape."""
    words = show.split(" shape=")[1].split(" ")[0].split(",")
    return [float(v) for v in words[:6]], int(words[6])


def near(got, want, what):
    ok = len(got) == len(want) and all(abs(g - w) <= 1e-9 for g, w in zip(got, want))
    check(ok, "%s: %s, expected %s" % (what, got, want))


def pinned(x, y):
    return ["addpoint %s %s" % (x, y), "set #%d fw2 " + PINNED]


def recipes():
    # A parabola (vertex (0, 0), focus (0, 1)) through a pinned point.
    for y, vertex in (("3", 2 - math.sqrt(2)), ("-3", math.sqrt(5) - 1)):
        r = results(["conic 0 0 0 1 0 0 2", "addpoint 2 %s" % y, "set #2 fw2 " + PINNED, "rel oncurve #2 #1",
                     "update", "show #1"])
        s, kind = shape(r[-1])
        near(s[:4], [0, vertex, 0, 1], "parabola through (2, %s)" % y)
        check(kind == 2, "parabola kind: %s" % r[-1])
    # An ellipse on two pinned axis ends: the centre on the circle over them.
    r = results(["conic 0 0 5 0 0 4 0", "addpoint 6 0", "set #2 fw2 " + PINNED, "addpoint 0 3",
                 "set #3 fw2 " + PINNED, "rel ellipseaxis #2 #1", "rel ellipseaxis #3 #1", "update", "show #1"])
    m, mc = (3, 1.5), (2.5, 2)
    h = math.hypot(0 - m[0], 3 - m[1])
    w = (0 - mc[0], 0 - mc[1])
    lw = math.hypot(*w)
    near(shape(r[-1])[0][:2], [m[0] + h * w[0] / lw, m[1] + h * w[1] / lw], "centre on the axis ends")
    # One pinned axis end moves the ellipse along.
    r = results(["conic 0 0 5 0 0 4 0", "addpoint 7 1", "set #2 fw2 " + PINNED, "rel ellipseaxis #2 #1", "update",
                 "show #1"])
    near(shape(r[-1])[0], [2, 1, 7, 1, 2, 5], "moved by its axis end")


def three_points():
    # The ellipse on three points follows them and keeps its axes in order.
    r = results(["addpoint 1 1", "addpoint 4 1", "addpoint 1 3", "ellipse3 #1 #2 #3", "setpos #2 5 1", "update",
                 "show #4", "semiaxes #4"])
    near(shape(r[-2])[0], [1, 1, 5, 1, 1, 3], "three-point ellipse after its axis end moved")
    near([float(v) for v in r[-1].split(",")], [4, 2], "its semi-axes")


def measures():
    r = results(["conic 0 0 1 0 0 1 0", "semiaxes #1", "area #1", "perimeter #1", "conic 0 0 2 0 0 1 0",
                 "perimeter #2", "semiaxes #2"])
    near([float(v) for v in r[1].split(",")], [1, 1], "unit semi-axes")
    near([float(r[2]), float(r[3])], [math.pi, 2 * math.pi], "unit area and perimeter")
    near([float(r[5])], [2 * math.pi * math.sqrt(2.5)], "perimeter of semi-axes 2 and 1")
    near([float(v) for v in r[6].split(",")], [2, 1], "semi-axes 2 and 1")


def zoomed():
    # Radius 200 about (0, -200), turned by 5 degrees: no sample of the
    # outline lies in the view, only the chord between 85 and 95 degrees.
    shot = os.path.join(TMP, "zoomed.png")
    results(["conic 0 -200 199.238939618349 -182.568851450468 -17.4311485495316 -0.761060381650879 0", "redraw"],
            "--shot", shot)
    rows = png_rgb_rows(shot)
    for x in (50, 191, 330):
        check(any(rows[y][x] != WHITE for y in (138, 139, 140)), "no chord at x = %d" % x)
    check(rows[120][191] == WHITE, "ink at (191, 120)")


def saved():
    image, again = os.path.join(TMP, "conic.img"), os.path.join(TMP, "again.img")
    first = results(["conic 1.5 -2 4 -2 1.5 1 1", "save", "objects"], "--image", image)
    second = geodoc_results(PROBE, TMP, ["open G", "objects", "save"], "--load", image, "--image", again)
    check(first[1].startswith("1 "), "save: %s" % first[1])
    check(shape(first[3]) == shape(second[2]), "reopened: %s / %s" % (first[3], second[2]))
    g1 = geodoc_results(PROBE, TMP, ["open G", "item G"], "--load", image)[1]
    g2 = geodoc_results(PROBE, TMP, ["open G", "item G"], "--load", again)[1]
    check(g1 == g2 and g1 != "none", "second save differs")


def images():
    # A parabola's image under a quarter turn made before the parabola is
    # moved onto a pinned point follows it, as one made afterwards does.
    ahead = ["conic 0 0 0 1 0 0 2", "addpoint 2 3", "set #2 fw2 " + PINNED, "xform rotation 0 0 1.57079632679490"]
    tie = ["rel oncurve #2 #1", "update"]
    make = ["select #1", "cmd transform #3"]
    want = [-(2 - math.sqrt(2)), 0, -1, 0, 0, 0]
    for what, lines in (("made first", ahead + make + tie), ("made after", ahead + tie + make)):
        r = results(lines + ["objects"])
        conics = [l for l in r if " tag=2 " in l and not l.startswith("#1 ")]
        check(len(conics) == 1, "image %s: %s" % (what, r))
        if conics:
            s, kind = shape(conics[0])
            near(s, want, "image %s" % what)
            check(kind == 2, "image kind %s: %s" % (what, conics[0]))
    # Saved with a line tied by a tangency relation and reopened, the
    # document loads whole, saves the same bytes again, and the image still
    # follows its source.
    image, again = os.path.join(TMP, "images.img"), os.path.join(TMP, "images2.img")
    first = results(ahead + make + ["line 1 0 -2", "rel ellipsetangency #4 #1", "save", "objects"], "--image", image)
    second = geodoc_results(PROBE, TMP, ["open G", "objects", "save"], "--load", image, "--image", again)
    tags = sorted(l.split(" ")[1] for l in first if " tag=" in l)
    check("1 err=0" in first and "tag=63" in tags, "saved: %s" % first)
    check(second[0].endswith("err=0 objects=%d" % len(tags)), "reopened: %s" % second)
    check(sorted(l.split(" ")[1] for l in second if " tag=" in l) == tags, "reopened objects: %s" % second)
    with open(image, "rb") as f1, open(again, "rb") as f2:
        check(f1.read() == f2.read(), "second save of the images differs")
    handle = {}
    for l in second:
        if l.startswith("#") and ('name="A"' in l or ("tag=2 " in l and ",9444," in l)):
            handle["point" if "tag=7" in l else "source"] = l.split(" ")[0]
    tie = "rel oncurve %s %s" % (handle.get("point"), handle.get("source"))
    r = geodoc_results(PROBE, TMP, ["open G", "objects", tie, "update", "objects"], "--load", image)
    moved = [l for l in r[r.index("0"):] if " tag=2 " in l and ",9044," in l]
    check(len(moved) == 1, "reopened image: %s" % r)
    if moved:
        near(shape(moved[0])[0], want, "reopened image after its source moved")


GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "geo_conic_golden.txt")
SCENES = [("hyperbola", "conic 0 0 1 0 0 1 1"), ("parabola", "conic 0 1 0.25 1 0 0 2"),
          ("turned hyperbola", "conic 1 -1 2 0 0 0 1")]


def shot_runs(name, line):
    """Rows of runs `y x1-x2:rrggbb` of what is not white."""
    shot = os.path.join(TMP, name.replace(" ", "_") + ".png")
    results([line, "redraw"], "--shot", shot)
    out = []
    for y, row in enumerate(png_rgb_rows(shot)):
        x = 0
        while x < len(row):
            if row[x] == WHITE:
                x += 1
                continue
            start = x
            while x + 1 < len(row) and row[x + 1] == row[start]:
                x += 1
            out.append("%d %d-%d:%02x%02x%02x" % ((y, start, x) + tuple(row[start])))
            x += 1
    return out


def golden(update):
    got = {name: shot_runs(name, line) for name, line in SCENES}
    if update:
        with open(GOLDEN, "w") as f:
            f.write("# Golden shots of geo_conic_objects_check.py: per scene, rows of runs y x1-x2:rrggbb.\n")
            for name, _ in SCENES:
                f.write("== %s\n" % name)
                f.write("".join(r + "\n" for r in got[name]))
        return
    want, scene = {}, None
    with open(GOLDEN) as f:
        for text in f.read().splitlines():
            if text.startswith("== "):
                scene = text[3:]
                want[scene] = []
            elif scene and not text.startswith("#"):
                want[scene].append(text)
    for name, _ in SCENES:
        check(bool(got[name]), "%s draws nothing" % name)
        check(got[name] == want.get(name), "%s differs from its golden shot" % name)


def main():
    if sys.argv[2:] == ["--update"]:
        golden(True)
        return
    golden(False)
    recipes()
    three_points()
    measures()
    zoomed()
    saved()
    images()
    if failures:
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
