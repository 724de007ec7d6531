#!/usr/bin/env python3
"""The Geometry menu commands from outside (orvantis-probe scene geodoc):
midpoints that follow their points, crossings of curves that meet and the
refusal of curves that do not, parallels and perpendiculars with their angle relations,
restacking, images of a segment under a rotation, the image of an area's
outline and a refused selection's message box.

usage: geo_commands_check.py ORVANTIS-PROBE
"""
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from geo_records import geodoc_results, geodoc_scene  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_commands_")
PIN = "0C05"


def results(lines, *options):
    return geodoc_results(PROBE, TMP, ["open G"] + lines, *options)[1:]


def shows(r, tag):
    return [s for s in r if (" tag=%d " % tag) in s]


def params(show):
    return [float(v) for v in show.split(" p=")[1].split(" ")[0].split(",")[1:]]


def field(show, name):
    return show.split(" %s=" % name)[1].split(" ")[0]


def near(got, want, what):
    check(len(got) == len(want) and all(abs(g - w) <= 1e-9 for g, w in zip(got, want)),
          "%s: %s, want %s" % (what, got, want))


def midpoint():
    r = results(["addpoint 1 2", "addpoint 3 6", "select #1 #2", "cmd midpoint", "objects", "drag #1 5 6", "objects"])
    check(r[3] == "1", "midpoint: %s" % r[3])
    n = int(r[4])
    first = [s for s in shows(r[5:5 + n], 7) if 'name="C"' in s]
    after = [s for s in shows(r[6 + n:], 7) if 'name="C"' in s]
    check(first and after, "midpoint point: %s" % r)
    near(params(first[0])[:2], [2, 4], "midpoint")
    near(params(after[0])[:2], [4, 6], "midpoint after the drag")
    check(len(shows(r[5:5 + n], 44)) == 1, "one gmidpoint")


def intersection():
    r = results(["line 0 1 -0.6", "circle 0 0 1", "set #1 fw2 " + PIN, "set #2 fw2 " + PIN, "select #1 #2",
                 "cmd intersection", "objects"])
    check(r[5] == "1", "intersection: %s" % r[5])
    points = shows(r, 7)
    check(len(points) == 2 and all(" def=1" in s for s in points), "crossing points: %s" % points)
    near(sorted(params(s)[0] for s in points), [-0.8, 0.8], "crossing x")
    near([params(s)[1] for s in points], [0.6, 0.6], "crossing y")
    opp = shows(r, 50)
    check(len(opp) == 1 and (int(field(opp[0], "fw").split(",")[0], 16) >> 2) & 0xF == 0, "gopposite: %s" % opp)
    # Two crossing lines: one point on both.
    r = results(["line 1 0 -1", "line 0 1 -2", "select #1 #2", "cmd intersection", "objects"])
    check(r[3] == "1", "two lines: %s" % r[3])
    near(params(shows(r, 7)[0])[:2], [1, 2], "two lines' crossing")


# Curves that do not meet: (what, the two objects as ("circle", x, y, r) or
# ("line", a, b, c) for a x + b y + c = 0).
APART = [
    ("circles apart", ("circle", 0, 0, 1), ("circle", 3, 0, 1)),
    ("a circle inside another", ("circle", 0, 0, 3), ("circle", 0.5, 0, 1)),
    ("concentric circles", ("circle", 0, 0, 1), ("circle", 0, 0, 2)),
    ("a line that misses", ("line", 0, 1, -3), ("circle", 0, 0, 1)),
    ("parallel lines", ("line", 0, 1, -1), ("line", 0, 1, -3)),
]


def moved(obj, k, c):
    """The object's geodoc line under x -> kx + c on both axes."""
    if obj[0] == "circle":
        return "circle %.15g %.15g %.15g" % (k * obj[1] + c, k * obj[2] + c, k * obj[3])
    return "line %.15g %.15g %.15g" % (obj[1], obj[2], k * obj[3] - (obj[1] + obj[2]) * c)


def no_crossing():
    """Curves that do not meet at 0, at years, at 1E6 and scaled by 1E6 and
    1E-6: the command is refused with its box and the document keeps its
    objects as they were (no points that would pull the curves together)."""
    trace = os.path.join(TMP, "t")
    for what, one, two in APART:
        for k, c in [(1, 0), (1, 2000), (1, 1000000), (1000000, 0), (1e-6, 0)]:
            code, out = geodoc_scene(PROBE, TMP, ["open G", moved(one, k, c), moved(two, k, c), "select #1 #2",
                                                  "objects", "cmd intersection", "objects"],
                                     "--keys", "EXIT", "--trace", trace)
            name = "%s x%g %+g" % (what, k, c)
            cmd = [i for i, l in enumerate(out) if l.startswith("cmd intersection")]
            check(code == 0 and len(cmd) == 1 and out[cmd[0]] == "cmd intersection -> 0", "%s: %s" % (name, out))
            if len(cmd) != 1:
                continue
            before, after = out[4:cmd[0]], out[cmd[0] + 1:]
            check(before == after and before[0] == "objects -> 2", "%s: %s, then %s" % (name, before, after))
            with open(trace, encoding="latin-1") as f:
                text = f.read()
            check('"the applicable"' in text and '"figure."' in text, "%s: the box" % name)


def line_at_angle():
    for cmd, value, variant, want in [("parallel", 0, "2", [0, 1, -2]), ("perpendicular", math.pi / 2, "1", [-1, 0, 1])]:
        r = results(["addpoint 1 2", "line 0 1 0", "set #1 fw2 " + PIN, "set #2 fw2 " + PIN, "select #1 #2",
                     "cmd " + cmd, "objects"])
        lines = [s for s in shows(r, 6) if not s.startswith("#2 ")]
        check(len(lines) == 1, "%s: %s" % (cmd, r))
        got = params(lines[0])
        if got[0] * want[0] + got[1] * want[1] < 0:
            got = [-v for v in got]
        near(got, want, cmd)
        angle = shows(r, 33)
        check(len(angle) == 1 and field(angle[0], "variant") == variant, "%s angle: %s" % (cmd, angle))
        near([float(field(angle[0], "value"))], [value], cmd + " value")


def bisectors_and_hiding():
    # Segments that share an end have one angle bisector; separate ones two.
    for lines, want in [(["addpoint 0 0", "addpoint 2 0", "addpoint 0 2", "segment #1 #2", "segment #1 #3"], 1),
                        (["addpoint 0 0", "addpoint 2 0", "addpoint 0 2", "addpoint 1 3", "segment #1 #2",
                          "segment #3 #4"], 2)]:
        r = results(lines + ["objects"])
        seg_handles = [s.split(" ")[0] for s in shows(r, 10)]
        r = results(lines + ["select " + " ".join(sorted(seg_handles)), "cmd anglebis", "objects"])
        check(r[len(lines) + 1] == "1", "anglebis: %s" % r)
        check(len(shows(r, 43)) == want, "%d bisector(s): %s" % (want, shows(r, 43)))
    # The perpendicular bisector of two points; hiding clears the visible bit.
    r = results(["addpoint 0 0", "addpoint 2 0", "select #1 #2", "cmd perpbis", "cmd hide", "show #1"])
    check(r[3] == "1", "perpbis: %s" % r[3])
    check(int(field(r[5], "fw").split(",")[1], 16) & 0x8000 == 0, "hidden: %s" % r[5])
    # Unfitting selections are refused and add nothing.
    code, out = geodoc_scene(PROBE, TMP, ["open G", "addpoint 0 0", "select #1", "cmd perpbis", "cmd anglebis",
                                          "cmd intersection", "objects"], "--keys", "EXIT EXIT EXIT")
    check([l.split(" -> ")[1] for l in out[3:7]] == ["0", "0", "0", "1"], "refusals: %s" % out)


def restack():
    r = results(["addpoint 1 0", "addpoint 2 0", "addpoint 3 0", "select #2 #3", "cmd back", "display", "select #2",
                 "cmd front", "display"])
    check(r[5] == "#2 #3 #1" and r[8] == "#3 #1 #2", "restack: %s" % r)


def images():
    r = results(["addpoint 1 0", "addpoint 2 0", "segment #1 #2", "xform rotation 0 0 1.57079632679490", "show #6",
                 "select #3", "cmd transform #6", "objects"])
    check(r[4].endswith("matrix=0,-1E0,0,1E0,0,0"), "rotation: %s" % r[4])
    new = [s for s in shows(r, 7) if "'" in field(s, "name")]
    near(sorted(params(s)[1] for s in new), [1, 2], "image points y")
    near([params(s)[0] for s in new], [0, 0], "image points x")
    segs = [s for s in shows(r, 10) if not s.startswith("#3 ")]
    check(len(segs) == 1 and (int(field(segs[0], "fw").split(",")[2], 16) >> 7) & 7 == 2, "image segment: %s" % segs)
    check(len(shows(r, 40)) == 4, "image relations: %s" % shows(r, 40))
    # The images follow their sources.
    r = results(["addpoint 1 0", "addpoint 2 0", "segment #1 #2", "xform rotation 0 0 1.57079632679490", "select #3",
                 "cmd transform #6", "drag #1 1 1", "objects"])
    moved = [s for s in shows(r, 7) if 'name="A\'"' in s]
    check(len(moved) == 1, "moved image: %s" % r)
    near(params(moved[0])[:2], [-1, 1], "image after the drag")


def area_images():
    """The outline of an area imaged under a translation: the image outline
    closes an image area in the mapped fill colour and the same pattern."""
    r = results(["addpoint 0 0", "addpoint 2 0", "addpoint 0 2", "segment #1 #2", "segment #2 #3", "segment #3 #1",
                 "select #4 #7 #10", "polygon", "select #4 #7 #10", "xform translation 10 0", "cmd transform #14",
                 "objects"])
    check(r[6] == "code=6 mode=17" and r[7] == "#13", "the area: %s" % r[6:8])
    areas = shows(r, 8)
    image = [s for s in areas if not s.startswith("#13 ")]
    source = [s for s in areas if s.startswith("#13 ")]
    check(len(image) == 1 and len(source) == 1, "image area: %s" % areas)
    if len(image) != 1 or len(source) != 1:
        return
    names = {s.split(" ")[0]: field(s, "name") for s in shows(r, 7)}
    vertices = [names.get(v) for v in field(image[0], "vertices").split(",")]
    check(vertices == ['"A\'"', '"B\'"', '"C\'"'], "image area's vertices: %s" % vertices)
    fill = [(int(field(s, "fw").split(",")[2], 16) >> 10) & 7 for s in (source[0], image[0])]
    pattern = [(int(field(s, "fw").split(",")[2], 16) >> 13) & 3 for s in (source[0], image[0])]
    check(fill[1] == [2, 3, 1, 4, 6, 0, 5, 0][fill[0]], "mapped fill colour: %s" % fill)
    check(pattern[0] == pattern[1], "fill pattern: %s" % pattern)


def attached_angles():
    """Attached Angle: a second mark on the same two lines takes the opposite
    side 3 - k; on two segments with a common end it moves by the table
    (2 -> 0), and a third, finding that side taken too, keeps its own. Any
    other selection shows the "2 segments." box and adds nothing."""
    def sides(lines, pick, times):
        r = results(lines + ["select " + pick, "cmd attachedangle"] * times + ["objects"])
        return [field(s, "side") for s in r if " attach=1 " in s]

    got = sides(["line 1 0 0", "line 0 1 0"], "#1 #2", 2)
    check(len(got) == 2 and int(got[0]) + int(got[1]) == 3, "two lines: %s" % got)
    segments = ["addpoint 0 0", "addpoint 2 0", "addpoint 0 2", "segment #1 #2", "segment #1 #3"]
    got = sides(segments, "#4 #7", 3)
    check(got == ["2", "0", "2"], "two segments with a common end: %s" % got)
    trace = os.path.join(TMP, "t")
    code, out = geodoc_scene(PROBE, TMP, ["open G", "addpoint 0 0", "select #1", "cmd attachedangle", "objects"],
                             "--keys", "EXIT", "--trace", trace)
    check(code == 0 and out[3:5] == ["cmd attachedangle -> -", "objects -> 1"], "one point refused: %s" % out)
    with open(trace, encoding="latin-1") as f:
        text = f.read()
    for want in ['"First select"', '"      2 segments."', '"   Press:[EXIT]  "']:
        check(want in text, "attached angle box line %s" % want)


def refused():
    trace = os.path.join(TMP, "t")
    code, out = geodoc_scene(PROBE, TMP, ["open G", "cmd midpoint", "objects"], "--keys", "EXIT", "--trace", trace)
    check(code == 0 and out[1:] == ["cmd midpoint -> 0", "objects -> 0"], "refused: %s" % out)
    with open(trace, encoding="latin-1") as f:
        text = f.read()
    for want in ['"First select"', '" 2 points or"', '"a segment."', '"   Press:[EXIT]  "']:
        check(want in text, "message box line %s" % want)
    # In the language asked for.
    code, out = geodoc_scene(PROBE, TMP, ["open G", "cmd midpoint"], "--keys", "EXIT", "--trace", trace, "--lang", "2")
    with open(trace, encoding="utf-8", errors="replace") as f:
        text = f.read()
    check(code == 0 and "Zuerst w" in text and "First select" not in text, "German box: %s" % out)


def main():
    midpoint()
    intersection()
    no_crossing()
    line_at_angle()
    bisectors_and_hiding()
    restack()
    images()
    area_images()
    attached_angles()
    refused()
    if failures:
        print("%d failure(s)" % len(failures))
        sys.exit(1)
    print("ok")


if __name__ == "__main__":
    main()
