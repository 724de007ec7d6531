#!/usr/bin/env python3
"""Selections of a Geometry document from outside (orvantis-probe scene
geodoc): the class the selector picks for the selected objects, measured
values against Python's math, the texts (infinite slopes, "Yes"/"No",
crossing polygons), typed values with their error boxes, and the stored
record read by a Python reader.

usage: geo_selection_check.py ORVANTIS-PROBE
"""
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from geo_records import geodoc_scene  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_selection_")
KEYS = ("--keys", "EXIT EXIT EXIT EXIT EXIT EXIT EXIT EXIT")

# A square of four points (#1-#4) and its sides (#5, #8, #11, #14; their
# incidences between).
SQUARE = ["addpoint 0 0", "addpoint 4 0", "addpoint 4 3", "addpoint 0 3",
          "segment #1 #2", "segment #2 #3", "segment #3 #4", "segment #4 #1"]


def run(lines, status=0):
    """Per line: (the boxes it showed, its result)."""
    code, out = geodoc_scene(PROBE, TMP, ["open G"] + lines, *KEYS)
    check(code == status, "geodoc exited %d for %s" % (code, lines[-2:]))
    answers, boxes = [], []
    for l in out:
        if " -> " in l:
            answers.append((boxes, l.split(" -> ", 1)[1]))
            boxes = []
        else:
            boxes.append(l)
    return answers[1:]


def number(text):
    return float(text)


def near(got, want):
    return math.isclose(got, want, rel_tol=1e-12, abs_tol=1e-12 if want == 0 else 0)


def msg_text(n):
    out = subprocess.run([PROBE, "geomsg", "text", str(n)], capture_output=True, text=True).stdout.strip()
    return out.split(" ", 1)[1]


def class_choice():
    cases = [
        # (lines after SQUARE, the code of the last line)
        (["line 0 1 -1", "select #5 #17"], "16"),
        (["select #5 #8"], "17"),
        (["circle 9 9 1", "select #1 #17"], "13"),
        (["conic 0 0 2 0 0 1 0", "conic 5 5 6 5 5 5.5 0", "select #17 #18"], "0"),
        (["conic 0 0 2 0 0 1 0", "circle 9 9 1", "select #17 #18"], "0"),
        (["select #1 #2 #3 #4"], "6"),
        (["addpoint 9 9", "addpoint 9 8", "segment #17 #18", "select #5 #8 #11 #20"], "0"),
        (["select #1 #2 #3 #4", "polygon", "select"], "21"),
        (["select"], "0"),
    ]
    for extra, code in cases:
        r = run(SQUARE + extra)
        got = r[-1][1].split()[0]
        check(got == "code=" + code, "%s: %s" % (extra, r[-1][1]))
    # Nothing selected and no polygon: no selection to measure.
    r = run(SQUARE + ["select", "value 7"], status=2)
    check(r[-1][1] == "BADARG", "no selection measured: %s" % r[-1][1])
    # A tap over a point and a segment picks the point; over the segment
    # alone, the segment.
    r = run(SQUARE + ["pick -0.1 0.1 0.1 -0.1", "pick 1.9 2.1 0.1 -0.1", "pick 8 9 9 8"])
    check([a for _, a in r[-3:]] == ["#1", "#5", "none"], "pick: %s" % r[-3:])


def values():
    deg = math.degrees
    r = run(["addpoint 1 2", "addpoint 4 6", "segment #1 #2", "select #3", "value 2", "value 3", "value 5",
             "circle 0 0 2", "select #6", "value 7",
             "addpoint 0 0", "addpoint 2 0", "addpoint 0 2", "arc #7 #8 #9", "select #10", "value 7", "value 8"])
    got = [number(a) for _, a in (r[4], r[5], r[6], r[9], r[15], r[16])]
    want = [5, deg(math.atan2(4, 3)), 4 / 3, 4 * math.pi, math.pi, math.pi]
    for g, w, what in zip(got, want, ["length", "direction", "slope", "area", "arc area", "arc length"]):
        check(near(g, w), "%s %r, want %r" % (what, g, w))
    # Lines crossing at 120 degrees (the second's direction), parallel
    # lines, two segments meeting at 120 degrees.
    c, s = math.cos(math.radians(30)), 0.5
    r = run(["line 0 1 0", "line %.15f %.15f 0" % (c, s), "line 0 1 -1", "select #1 #2", "value 12", "value 22",
             "select #1 #3", "value 12", "value 22",
             "addpoint 0 0", "addpoint 1 0", "addpoint -0.5 %.15f" % math.sin(math.radians(120)),
             "segment #4 #5", "segment #4 #6", "select #7 #10", "value 12", "value 22",
             "addpoint 3 4", "addpoint 0 0", "addpoint 0 10", "vector #14 #15", "select #13 #16", "value 2"])
    got = [number(r[i][1]) for i in (4, 5, 7, 8, 15, 16, 22)]
    for g, w, what in zip(got, [60, 120, 0, 180, 120, 60, 3],
                          ["kind 12", "kind 22", "parallel 12", "parallel 22", "segments 12", "segments 22",
                           "point to vector"]):
        check(near(g, w), "%s %r, want %r" % (what, g, w))


def texts():
    r = run(["line 1 0 0", "select #1", "valuetext 5", "line -1 0 0", "select #2", "valuetext 5",
             "circle 0 0 2", "addpoint 2 0", "select #3 #4", "valuetext 10", "setpos #4 2.00002 0", "valuetext 10"])
    check(r[2][1] == 'cp=65535 "{87}{7F}S"', "slope of a line pointing down: %s" % r[2][1])
    check(r[5][1] == 'cp=65535 "{7F}S"', "slope of a line pointing up: %s" % r[5][1])
    check(r[9][1] == msg_text(279), "point on the circle: %s" % r[9][1])
    check(r[11][1] == msg_text(280), "point moved off: %s" % r[11][1])
    # A bow tie: its outline crosses itself.
    r = run(["addpoint 0 0", "addpoint 4 3", "addpoint 4 0", "addpoint 0 3",
             "segment #1 #2", "segment #2 #3", "segment #3 #4", "segment #4 #1", "select #5 #8 #11 #14",
             "valuetext 7"])
    check(r[-1][1].startswith('cp=65535 "**'), "crossing polygon's area: %s" % r[-1][1])


def typed():
    def boxes_and_result(lines):
        r = run(lines)
        return r[-1]

    pair = ["line 0 1 0", "line 0.866025403784439 0.5 0", "select #1 #2", "setkind 12"]
    for text, boxes, result in (('"361"', ["error-box 16"], "1 stored=0"), ('"360"', [], "0 stored=1")):
        b, a = boxes_and_result(pair + ["store " + text])
        check(b == boxes and a == result, "angle %s: %s %s" % (text, b, a))
    # 360 imposes 0: the lines become parallel.
    r = run(pair + ['store "360"', "select #1 #2", "value 12"])
    check(near(number(r[-1][1]), 0), "angle 360 stored as %s" % r[-1][1])
    for text in ('"0"', '"-1"', '"1E-11"'):
        b, a = boxes_and_result(["circle 0 0 2", "select #1", "setkind 6", "store " + text])
        check(b == ["error-box 16"] and a == "1 stored=0", "radius %s: %s %s" % (text, b, a))
    b, a = boxes_and_result(["parsept \"3\""])
    check(b == ["error-box 2"] and a == "0", "pair without a comma: %s %s" % (b, a))
    b, a = boxes_and_result(["parsept \"1,2\""])
    check(b == [] and a == "(1E0,2E0)", "pair: %s" % a)
    r = run(["circle 0 0 2", "select #1", "setkind 7", 'store "pi"', "setkind 6", "value 6"])
    check(r[3][1] == "0 stored=1" and near(number(r[-1][1]), 1), "area pi: %s radius %s" % (r[3][1], r[-1][1]))
    # A point's typed coordinates pin it; a pinned point takes no others
    # until the pin is removed. A vector's typed components.
    r = run(["addpoint 1 1", "select #1", 'store "5,6"', "valuetext 1", "exists", 'store "7,8"', "remove",
             "exists", 'store "7,8"', "valuetext 1", "remove", 'store "7"',
             "addpoint 0 0", "addpoint 1 1", "vector #2 #3", "select #4", "setkind 4", 'store "3,4"', "valuetext 4"])
    got = [a for _, a in r[2:12]]
    want = ["0 stored=1", 'cp=65535 "5,6"', "1", "2 stored=1", "0", "0", "0 stored=1", 'cp=65535 "7,8"', "0",
            "1 stored=0"]
    check(got == want and r[11][0] == ["error-box 2"], "point coordinates: %s %s" % (got, r[11][0]))
    check(r[-2][1] == "0 stored=1" and r[-1][1] == 'cp=65535 "3,4"', "vector components: %s" % r[-2:])
    # A dilatation's factor: within 0.1 to 10; the image follows.
    dilated = ["addpoint 1 0", "xform dilation 0 0 2", "select #1", "cmd transform #2", "display", "select #1 #3",
               "setkind 16"]
    r = run(dilated + ['store "0.05"', 'store "20"', 'store "0.1"', 'store "10"', "valuetext 16", "show #3"])
    got = [(b, a.split()[0]) for b, a in r[-6:-2]]
    want = [(["error-box 16"], "1"), (["error-box 16"], "1"), ([], "0"), ([], "0")]
    check(got == want, "factors 0.05, 20, 0.1, 10: %s" % got)
    check(r[-2][1] == 'cp=65535 "10"' and " p=7,1E1,0," in r[-1][1], "factor 10: %s %s" % (r[-2][1], r[-1][1]))
    # A rotation's angle: beyond 360 refused.
    rotated = ["addpoint 1 0", "xform rotation 0 0 1", "select #1", "cmd transform #2", "display", "select #1 #3",
               "setkind 15"]
    r = run(rotated + ['store "361"', 'store "90"', "show #3"])
    check(r[-3][0] == ["error-box 16"] and r[-2][1].startswith("0") and " p=7,0,1E0," in r[-1][1],
          "rotation angles: %s" % r[-3:])


def params(show):
    """The numbers of a `show` line's parameter block."""
    return [float(v) for v in show.split(" p=")[1].split()[0].split(",")[1:]]


def fixed_and_refused():
    # A fixed radius stays; an arc's area and arc length are not stored, its
    # radius is; a line may lie inside a circle (negative distance), a
    # point is never at a negative distance.
    r = run(["circle 0 0 2", "select #1", "setkind 6", 'store "3"', 'store "5"', "value 6",
             "addpoint 0 0", "addpoint 2 0", "addpoint 0 2", "arc #2 #3 #4", "select #5",
             "setkind 7", 'store "1"', "setkind 8", 'store "1"', "setkind 6", 'store "1"', "value 6",
             "line 0 1 -5", "circle 9 0 1", "select #6 #7", "setkind 2", 'store "-0.5"',
             "addpoint 5 5", "line 1 0 0", "select #8 #9", "setkind 2", 'store "-1"'])
    got = [r[i][1] for i in (3, 4, 5, 12, 14, 16, 17, 22, 27)]
    want = ["0 stored=1", "0 stored=1", "3E0", "2 stored=0", "2 stored=0", "0 stored=1", "1E0", "0 stored=1",
            "1 stored=0"]
    check(got == want and r[27][0] == ["error-box 16"], "fixed and refused: %s %s" % (got, r[27][0]))
    # Nothing selected: the areas of the shown polygons, a hidden one left
    # out.
    r = run(SQUARE + ["select #1 #2 #3", "polygon", "select #1 #3 #4", "polygon", "select", "value 7",
                      "set #17 fw1 1044", "select", "value 7"])
    check(near(number(r[-4][1]), 12) and near(number(r[-1][1]), 6), "all polygons: %s %s" % (r[-4][1], r[-1][1]))


def shown_angle_keeps_the_figure():
    # Storing the angle shown (either kind) leaves every pair as it was:
    # lines, segments from one vertex at acute and obtuse angles.
    pairs = []
    for deg in (35, 120, 200, 300):
        a = math.radians(deg)
        pairs.append(["line 0 1 -0.3", "line %.12f %.12f 0.7" % (math.cos(a), math.sin(a))])
        pairs.append(["addpoint 0 0", "addpoint 1 0", "addpoint %.12f %.12f" % (math.cos(a), math.sin(a)),
                      "segment #1 #2", "segment #3 #1"])
    for lines in pairs:
        handles = "select #1 #2" if lines[0].startswith("line") else "select #4 #7"
        shows = ["show #1", "show #2"] if lines[0].startswith("line") else ["show #2", "show #3"]
        for kind in (12, 22):
            base = lines + [handles, "setkind %d" % kind]
            r = run(base + ["value %d" % kind] + shows)
            typed_angle = ("%.10f" % number(r[-3][1])).rstrip("0").rstrip(".")
            r2 = run(base + ['store "%s"' % typed_angle] + shows)
            kept = all(math.isclose(x, y, abs_tol=1e-9) for (_, a), (_, b) in zip(r[-2:], r2[-2:])
                       for x, y in zip(params(a), params(b)))
            check(r2[-3][1] == "0 stored=1" and kept, "%s kind %d %s: %s" % (lines[-1], kind, typed_angle, r2[-3:]))


def common_vertex_retry():
    # The angle at V between VA (A on a fixed circle) and VC (C on another):
    # 10 degrees swings C off its circle even with every end held, so the
    # angle is not kept and C stays defined where it was.
    fixed = ["set #1 fw2 0C05", "set #1 fw1 9044", "set #5 fw2 0C05", "set #5 fw1 9044"]
    r = run(["circle 5 0 1", "addpoint 4 0", "rel incidence #2 #1", "addpoint 0 0", "circle 0 3 0.5",
             "addpoint 0 2.5", "rel incidence #6 #5", "segment #4 #2", "segment #4 #6"] + fixed +
            ["update", "select #8 #11", "setkind 12", 'store "10"', "show #6", "value 12",
             'store "85"', "value 12"])
    check(r[-5][1] == "2 stored=0", "unplaceable angle: %s" % r[-5][1])
    check(" def=1 p=7,0,2.5E0," in r[-4][1] and near(number(r[-3][1]), 90), "figure kept: %s %s" % (r[-4][1], r[-3][1]))
    # 85 degrees is placed: C runs round its circle.
    check(r[-2][1] == "0 stored=1" and near(number(r[-1][1]), 85), "angle 85: %s %s" % (r[-2][1], r[-1][1]))


def records():
    # A line pair: code 16, the kind, two references, acute_only, folded.
    r = run(["line 0 1 0", "line 0.866025403784439 0.5 0", "select #1 #2", "setkind 12", "value 12", "selwrite"])
    data = bytes.fromhex(r[-1][1])
    check(len(data) == 20, "line pair record: %s" % r[-1][1])
    if len(data) == 20:
        code, kind = int.from_bytes(data[0:4], "big"), int.from_bytes(data[4:8], "big")
        refs = [int.from_bytes(data[8:10], "big"), int.from_bytes(data[10:12], "big")]
        acute, folded = int.from_bytes(data[12:16], "big"), int.from_bytes(data[16:20], "big")
        check((code, kind, acute, folded) == (16, 12, 1, 0) and 0 not in refs and refs[0] != refs[1],
              "line pair record fields: %s %s %s %s %s" % (code, kind, refs, acute, folded))
    # Code 0 with its kind reads back; code 10 is damage.
    r = run(["line 0 1 0", "selread 0000000000000007", "selread 0000000A00000000", "selread 00000009"])
    check(r[1][1] == "code=0 kind=7", "code 0: %s" % r[1][1])
    check(r[2][1] == "none err=25" and r[3][1] == "none err=25", "codes 10 and 9: %s %s" % (r[2][1], r[3][1]))
    # What a selection writes reads back as the same class and kind.
    r = run(SQUARE + ["circle 9 9 1", "select #5 #17", "setkind 9", "selwrite"])
    code, kind = int(r[-1][1][0:8], 16), int(r[-1][1][8:16], 16)
    r2 = run(SQUARE + ["circle 9 9 1", "selread " + r[-1][1]])
    check(r2[-1][1] == "code=%d kind=%d" % (code, kind) and code == 14, "line and circle: %s" % r2[-1][1])


def annotation_selections():
    """An expression, a measurement and a text measured and retyped through
    their selections."""
    seg = ["addpoint 0 0", "addpoint 4 0", "segment #1 #2", "select #3", "setkind 2"]
    # #6 the length's measurement "1", #7 the expression "2".
    r = run(seg + ["measure", "expression 100 100", "select #7", "valuetext 24", "value 24",
                   "store \"3+4\"", "value 24", "valuetext 24", "store \"@9+1\"", "valuetext 24",
                   "store \"@1*2\"", "value 24", "valuetext 0", "setkind 25", "store \"E=\"",
                   "valuetext 25", "valuetext 0"])
    got = [a for _, a in r[7:]]
    check(got[0] == "code=23 mode=19" and got[1] == 'cp=65535 ""' and got[2] == "0",
          "empty expression: %s" % got[:3])
    check(got[3] == "0 stored=0" and got[4] == "7E0" and got[5] == 'cp=65535 "3{89}4"',
          "typed expression: %s" % got[3:6])
    check(r[13][0] == ["msg-box G261,G262,G263,F2"] and got[6] == "1 stored=0"
          and got[7] == 'cp=65535 "3{89}4"', "unknown reference refused, expression kept: %s %s" % (r[13], got[7]))
    check(got[8] == "0 stored=0" and got[9] == "8E0", "a measurement named in it: %s" % got[8:10])
    check(got[10] == 'cp=65535 "EXPR=(4){A9}2"', "label and evaluable text: %s" % got[10])
    check(got[12:15] == ["0 stored=0", 'cp=65535 "E="', 'cp=65535 "E=(4){A9}2"'], "retitled: %s" % got[12:])
    # The measurement: its text alone, or its text and value; kind 25 retitles.
    r = run(seg + ["measure", "select #6", "valuetext 2", "setkind 25", "store \"LEN\"", "valuetext 25",
                   "valuetext 2", "setkind 2", "store \"9\""])
    got = [a for _, a in r[6:]]
    check(got == ["code=22 mode=18", 'cp=65535 "4"', "0", "0 stored=0", 'cp=65535 "LEN"', 'cp=65535 "LEN4"',
                  "0", "0 stored=1"], "measurement selection: %s" % got)
    # A text: retyped whatever the kind.
    r = run(["text 1 1 \"HI\"", "select #1", "valuetext 0", "store \"BYE\"", "valuetext 23"])
    got = [a for _, a in r[1:]]
    check(got == ["code=24 mode=20", 'cp=65535 "HI"', "0 stored=1", 'cp=65535 "BYE"'], "text selection: %s" % got)
    # An expression naming a measurement of its own value would loop: the
    # typed text is refused and the old value kept.
    r = run(["expression 100 100", "setexpr #1 \"5\"", "select #1", "setkind 24", "measure", "select #1",
             "store \"@2+1\"", "value 24", "label #1", "label #2"])
    got = [a for _, a in r[6:]]
    check(r[6][0] != [] and got == ["1 stored=0", "5E0", '"EXPR=5"', '"5"'], "expression loop: %s %s" % (r[6][0], got))


def image_pair_modes():
    """A point and its image under a rotation or dilatation: the pair's
    menu mode says which, and the pair reopens on the angle or factor kind;
    an unrelated pair always reopens on the distance."""
    for xform, mode, kind in (("rotation 0 0 1", 9, 15), ("dilation 0 0 2", 10, 16)):
        r = run(["addpoint 1 0", "xform " + xform, "select #1", "cmd transform #2", "display",
                 "select #1 #3", "setkind %d" % kind, "select #1", "select #1 #3", "selwrite", "setkind %d" % (31 - kind),
                 "select #1", "select #1 #3", "selwrite"])
        got = [a for _, a in r[5:]]
        check(got[0] == got[3] == "code=18 mode=%d" % mode and int(got[4][8:16], 16) == kind
              and int(got[8][8:16], 16) == 2, "%s pair: %s" % (xform, got))
    r = run(["addpoint 1 0", "addpoint 5 5", "select #1 #2", "setkind 15", "select #1", "select #1 #2", "selwrite"])
    check(r[2][1] == "code=18 mode=7" and int(r[-1][1][8:16], 16) == 2, "unrelated pair: %s" % r[2:])


class_choice()
values()
texts()
typed()
fixed_and_refused()
shown_angle_keeps_the_figure()
common_vertex_retry()
records()
annotation_selections()
image_pair_modes()
if failures:
    print("%d failure(s)" % len(failures))
    sys.exit(1)
print("ok")
