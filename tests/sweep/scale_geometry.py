"""The scale sweep's Geometry roads: documents built by `scene geodoc`
(crossings, constructions, images of points, circles and conics, lines
kept tangent to conics, circles kept through points, drags of figures
whose relations the model keeps, also of figures scaled and moved
together so that they are small and far out) and the
conic kinds of equations (`geo geo_conic_classify`). Every case runs as it
stands and under each move x -> kx + c of both axes; each object of the
moved document (the user's and those the command made, by handle) must be
the moved object, each command give the same result.

Kept out of scale_sweep.py so that the Geometry tables stay in one place;
the sweep hands in its moves and number helpers."""
import subprocess
import sys
import tempfile
from decimal import Decimal
from fractions import Fraction as F

# A document: its lines, each a text or a tuple that moves with the plane:
# ("circle", x, y, r), ("line", a, b, c) for a x + b y + c = 0,
# ("addpoint", x, y), ("conic", x0, y0, x1, y1, x2, y2, kind) (a
# parabola's third point is no position and stays), ("translation", vx,
# vy), ("rotation", cx, cy, angle), ("dilation", cx, cy, factor),
# ("reflection", a, b, c), ("drag", handle, x, y), and ("value", K, how): the
# selection's measure of kind K, a length ("l", scaled by k) or an angle
# ("a", kept).
SEL = "select #1 #2"
CROSS = "cmd intersection"
# Relations stored from the measurement box: the point #2 on the line #3
# and #3 tangent to the conic #1; the line #2 tangent to the conic #1; the
# points #1-#3 on the circle #4.
TP = ["select #2 #3", "setkind 10", "store", "select #3 #1", "setkind 9", "store", "select"]
TD = ["select #2 #1", "setkind 9", "store", "select"]
I3 = ["select #1 #4", "setkind 10", "store", "select #2 #4", "setkind 10", "store", "select #3 #4", "setkind 10",
      "store", "select"]
DOCUMENTS = [
    ("circles crossing", [("circle", 0, 0, 5), ("circle", 6, 0, 5), SEL, CROSS]),
    ("circle and line", [("circle", 0, 0, 5), ("line", 0, 1, -3), SEL, CROSS]),
    ("tangent line", [("circle", 0, 0, 5), ("line", 0, 1, -5), SEL, CROSS]),
    ("two lines", [("line", 1, -1, 0), ("line", 1, 1, -2), SEL, CROSS]),
    ("touching circles", [("circle", 1, 1, 2), ("circle", 1, 4, 1), SEL, CROSS]),
    ("tiny circles", [("circle", 0, 0, F(1, 1000)), ("circle", F(1, 1000), 0, F(1, 1000)), SEL, CROSS]),
    ("slanted circle and line", [("circle", 2, -1, 3), ("line", 3, 4, -1), SEL, CROSS]),
    # Curves that do not meet: refused, nothing moves.
    ("circles apart", [("circle", 0, 0, 1), ("circle", 3, 0, 1), SEL, CROSS]),
    ("circle inside a circle", [("circle", 0, 0, 3), ("circle", F(1, 2), 0, 1), SEL, CROSS]),
    ("line missing a circle", [("line", 0, 1, -3), ("circle", 0, 0, 1), SEL, CROSS]),
    ("parallel lines", [("line", 0, 1, -1), ("line", 0, 1, -3), SEL, CROSS]),
    # A conic and a line: no crossing command for them, met or not.
    ("conic and a line it meets", [("conic", 0, 0, 2, 0, 0, 1, 0), ("line", 0, 1, F(-1, 2)), SEL, CROSS]),
    ("conic and a line it misses", [("conic", 0, 0, 2, 0, 0, 1, 0), ("line", 0, 1, -5), SEL, CROSS]),
    # Constructions.
    ("midpoint", [("addpoint", 1, 2), ("addpoint", 3, 7), SEL, "cmd midpoint"]),
    ("perpendicular bisector", [("addpoint", 1, 2), ("addpoint", 4, 6), SEL, "cmd perpbis"]),
    ("perpendicular", [("addpoint", 1, 2), ("line", F(3, 5), F(4, 5), -1), SEL, "cmd perpendicular"]),
    ("parallel", [("addpoint", 1, 2), ("line", F(3, 5), F(4, 5), -1), SEL, "cmd parallel"]),
    ("angle bisectors of lines", [("line", F(3, 5), F(4, 5), -1), ("line", 1, 0, -2), SEL, "cmd anglebis", SEL,
                                  ("value", 12, "a"), ("value", 22, "a")]),
    ("angle bisector of segments", [("addpoint", 0, 0), ("addpoint", 4, 0), ("addpoint", 0, 3), "segment #1 #2",
                                    "segment #1 #3", "select #4 #7", "cmd anglebis", ("value", 12, "a"),
                                    "select #3 #4", ("value", 2, "l"), "select #1 #3", ("value", 2, "l")]),
    # Images of a point and a circle, and of conics of each kind.
    ("translation", [("addpoint", 1, 2), ("circle", 2, -1, 3), ("translation", 3, -2), SEL, "cmd transform #3"]),
    ("rotation", [("addpoint", 1, 2), ("circle", 2, -1, 3), ("rotation", 1, 1, F(1, 2)), SEL, "cmd transform #3"]),
    ("dilation -0.5", [("addpoint", 1, 2), ("circle", 2, -1, 3), ("dilation", 1, -2, F(-1, 2)), SEL,
                       "cmd transform #3"]),
    ("dilation 3", [("addpoint", 1, 2), ("circle", 2, -1, 3), ("dilation", 0, 1, 3), SEL, "cmd transform #3"]),
    ("reflection", [("addpoint", 1, 2), ("circle", 2, -1, 3), ("reflection", F(3, 5), F(4, 5), -1), SEL,
                    "cmd transform #3"]),
    ("ellipse rotated", [("conic", 1, 1, F(13, 5), F(11, 5), F(1, 10), F(11, 5), 0), ("rotation", 2, 0, F(3, 10)),
                         "select #1", "cmd transform #2"]),
    ("hyperbola reflected", [("conic", 0, 1, 2, 1, 0, 2, 1), ("reflection", F(3, 5), F(4, 5), -1), "select #1",
                             "cmd transform #2"]),
    ("parabola dilated", [("conic", 1, 0, 1, F(1, 4), 0, 0, 2), ("dilation", 0, 1, -2), "select #1",
                          "cmd transform #2"]),
    # Lines kept tangent to a conic, stored from the measurement box: through
    # a point (the tangent on the given line's side) and with the line's
    # direction (the nearer one).
    ("ellipse tangent from a point", [("conic", 0, 0, 4, 0, 0, 3, 0), ("addpoint", 8, 0),
                                      ("line", F(3, 5), F(-4, 5), F(-24, 5))] + TP),
    ("turned ellipse tangent from a point", [("conic", 1, 2, F(17, 5), F(26, 5), F(-1, 5), F(29, 10), 0),
                                             ("addpoint", 7, -1), ("line", 1, 0, -7)] + TP),
    ("hyperbola tangent from a point", [("conic", 0, 0, 2, 0, 0, 1, 1), ("addpoint", 0, 3),
                                        ("line", F(3, 5), F(4, 5), F(-12, 5))] + TP),
    ("parabola tangent from a point", [("conic", 0, 0, 0, F(1, 4), 0, 0, 2), ("addpoint", 1, -2),
                                       ("line", F(4, 5), F(-3, 5), -2)] + TP),
    ("ellipse tangent on the curve", [("conic", 0, 0, 5, 0, 0, 4, 0), ("addpoint", 3, F(16, 5)),
                                      ("line", F(3, 5), F(4, 5), -5)] + TP),
    ("ellipse tangent with a direction", [("conic", 0, 0, 4, 0, 0, 3, 0), ("line", F(3, 5), F(4, 5), F(-24, 5))] + TD),
    ("hyperbola tangent with a direction", [("conic", 0, 0, 2, 0, 0, 1, 1), ("line", 1, 0, -1)] + TD),
    ("parabola tangent with a direction", [("conic", 0, 0, 0, F(1, 4), 0, 0, 2), ("line", F(3, 5), F(-4, 5), 0)] + TD),
    # The first relation on a segment drawn after the point or circle: the
    # least move onto it (to the foot; the centre along the perpendicular).
    ("point put on a segment just drawn", [("addpoint", -4, 2), ("addpoint", -6, 1), "segment #1 #2",
                                           ("addpoint", 4, 3), "select #6 #3", "setkind 10", "store", "select"]),
    ("circle made tangent to a segment just drawn", [("circle", -5, 3, 3), ("addpoint", 6, 0), ("addpoint", 3, -1),
                                                     "segment #2 #3", "select #4 #1", "setkind 9", "store",
                                                     "select"]),
    # A circle kept through three points, and one refitted after a drag.
    ("circle through three points", [("addpoint", 3, 0), ("addpoint", 0, 3), ("addpoint", F(-9, 5), F(-12, 5)),
                                     ("circle", F(1, 5), F(-1, 10), F(5, 2))] + I3),
    ("circle refitted after a drag", [("addpoint", F(544, 100), F(16, 100)), ("addpoint", F(482, 100), F(129, 100)),
                                      "segment #1 #2", ("circle", F(529, 100), F(1235, 1000), F(295, 100)),
                                      ("circle", F(828, 100), F(2025, 1000), F(191, 100)), "select #3 #6", CROSS,
                                      "select #6 #7", CROSS, "select", ("drag", "#1", F(462, 100), F(196, 100))]),
    # The crossing of nearly parallel segments kept while an end is dragged:
    # no other free point moves.
    ("nearly parallel segments dragged", [("addpoint", 0, 0), ("addpoint", 10, 0), ("addpoint", 0, 1),
                                          ("addpoint", 10, F(100001, 100000)), "segment #1 #2", "segment #3 #4",
                                          "select #5 #8", CROSS, "undopoint", ("drag", "#1", 0, F(1, 1000))]),
] + [
    # Figures dragged, also scaled and moved together (SMALL_FAR): a segment
    # keeps its line through its ends, the crossing, midpoint and circle
    # through three points follow the dragged point.
    ("segment dragged", [("addpoint", 1, 2), ("addpoint", 4, 6), "segment #1 #2", ("drag", "#2", F(23, 5), F(57, 10))]),
    ("crossing of segments dragged", [("addpoint", 0, 0), ("addpoint", 4, 4), ("addpoint", 0, 4), ("addpoint", 4, 0),
                                      "segment #1 #2", "segment #3 #4", "select #5 #8", CROSS, "select",
                                      ("drag", "#1", 1, F(-1, 2))]),
    ("midpoint dragged", [("addpoint", 1, 2), ("addpoint", 3, 7), SEL, "cmd midpoint", "select",
                          ("drag", "#1", 2, F(-3, 2))]),
    ("circle through three points dragged", [("addpoint", 3, 0), ("addpoint", 0, 3), ("addpoint", F(-9, 5), F(-12, 5)),
                                             ("circle", 0, 0, 3)] + I3 + [("drag", "#1", F(7, 2), F(1, 2))]),
]
# A small figure far out: x -> x/1E6 + 1E6 keeps the documents' numbers in
# fifteen digits; each object within the coordinates' last digits.
SMALL_FAR = ("x1E-6 at 1E6", F(1, 1000000), 1000000)
SMALL_FAR_DOCUMENTS = {"segment dragged", "crossing of segments dragged", "midpoint dragged",
                       "circle through three points dragged", "angle bisectors of lines",
                       "angle bisector of segments"}
# An angle measured on a small figure far out: its sides' directions are
# good to the coordinates' last digits over the figure's size.
SMALL_FAR_ANGLE = F(1, 1000000)

# Conic kinds of equations A x^2 + 2B xy + C y^2 + 2D x + 2E y + F = 0: the
# kind and the shape (centre or vertex, the two axis ends) move with the
# plane. Moved exactly; a move whose equation needs more than 15 digits is
# left out.
EQUATIONS = [
    ("ellipse", [F(1, 4), 0, F(16, 25), 0, 0, -1]),
    ("circle", [1, 0, 1, 0, 0, -4]),
    ("hyperbola", [1, 0, -1, 0, 0, -1]),
    ("slanted hyperbola", [0, F(1, 2), 0, 0, 0, -2]),
    ("parabola", [1, 0, 0, 0, -F(1, 2), 0]),
    ("slanted ellipse", [F(73, 100), F(-9, 50), F(52, 100), 0, 0, -1]),
]

LEFT_OUT = []


def moved_line(num, o, k, c):
    """The object's geodoc line (or the text as it is) under x -> kx + c."""
    def pos(v):
        return num(k * F(v) + c)

    def length(v):
        return num(k * F(v))

    def plain(v):
        return num(F(v))

    def line_c(a, b, c0):
        return num(k * F(c0) - (F(a) + F(b)) * c)

    if isinstance(o, str):
        return o
    kind = o[0]
    if kind == "circle":
        return "circle %s %s %s" % (pos(o[1]), pos(o[2]), length(o[3]))
    if kind in ("line", "reflection"):
        head = "line" if kind == "line" else "xform reflection"
        return "%s %s %s %s" % (head, plain(o[1]), plain(o[2]), line_c(*o[1:4]))
    if kind == "addpoint":
        return "addpoint %s %s" % (pos(o[1]), pos(o[2]))
    if kind == "conic":
        third = [o[5], o[6]] if o[7] == 2 else None
        pts = [pos(v) for v in o[1:5]] + ([plain(v) for v in third] if third else [pos(v) for v in o[5:7]])
        return "conic %s %d" % (" ".join(pts), o[7])
    if kind == "drag":
        return "drag %s %s %s" % (o[1], pos(o[2]), pos(o[3]))
    if kind == "value":
        return "value %d" % o[1]
    if kind == "translation":
        return "xform translation %s %s" % (length(o[1]), length(o[2]))
    return "xform %s %s %s %s" % (kind, pos(o[1]), pos(o[2]), plain(o[3]))


def objects_of(block):
    """handle -> (tag, [(value, how)]) of a document's `objects` lines; how
    is 'p' a position, 'l' a length, 'n' a unit normal's part, 'c' a line's
    constant, 'k' kept as it is."""
    out = {}
    for text in block:
        words = text.split(" ")
        fields = dict(w.split("=", 1) for w in words[2:] if "=" in w)
        # An undefined object keeps its last numbers: its tag with def.
        handle, tag = words[0], (int(words[1].split("=")[1]), fields.get("def"))
        if "p" in fields:
            v = [F(Decimal(x)) for x in fields["p"].split(",")[1:]]
            if tag[0] == 7:
                out[handle] = (tag, [(v[0], "p"), (v[1], "p")])
            elif tag[0] == 4:
                out[handle] = (tag, [(v[0], "p"), (v[1], "p"), (v[2], "l")])
            elif tag[0] in (6, 10, 11, 13):
                out[handle] = (tag, [(v[0], "n"), (v[1], "n"), (v[2], "c")])
        elif "shape" in fields:
            v = [F(Decimal(x)) for x in fields["shape"].split(",")]
            kind = int(v[6])
            hows = ["p"] * 4 + (["k", "k"] if kind == 2 else ["p", "p"])
            out[handle] = (tag, list(zip(v[:6], hows)) + [(kind, "k")])
    return out


def expected(obj, k, c):
    """The as-is object under the move, as a value list."""
    tag, values = obj
    normal = [v for v, how in values if how == "n"]
    out = []
    for v, how in values:
        if how == "p":
            out.append(k * v + c)
        elif how == "l":
            out.append(k * v)
        elif how == "c":
            out.append(k * v - sum(normal) * c)
        else:
            out.append(v)
    return tag, out


def matches(got, want, close, scale):
    """The moved object's values against the wanted ones; a line's equation
    up to its sign."""
    vals = [v for v, _ in got]
    if any(how == "n" for _, how in got) and vals[0] * want[0] + vals[1] * want[1] < 0:
        vals = [-v for v in vals]
    return len(vals) == len(want) and all(close(a, b, scale) for a, b in zip(vals, want))


def grain_of(c):
    """Five units of the fifteenth digit of the place c."""
    return 5 * F(10) ** (len(str(int(abs(c)))) - 15)


def small_far_close(close, k, c):
    """The comparison of a figure (about 10 across) scaled by k and moved to
    c: its numbers, positions and lengths, to the coordinates' last digits
    or the shown digits of the figure."""
    def near(got, want, scale):
        return abs(got - want) <= grain_of(c) or close(got - want, 0, 10 * k)
    return near


def measures_of(doc):
    """How each `value` line of a document moves: "l" or "a"."""
    return [o[2] for o in doc if isinstance(o, tuple) and o[0] == "value"]


def value_matches(got, want, how, k, small_far, near, close):
    """A moved measure against the as-is one: a length scaled by k, an
    angle kept (on a small figure far out within SMALL_FAR_ANGLE); an error
    the same error."""
    try:
        g, w = F(Decimal(got)), F(Decimal(want))
    except ArithmeticError:
        return got == want
    if how == "l":
        return near(g, abs(k) * w, abs(k) * abs(w))
    return abs(g - w) <= SMALL_FAR_ANGLE if small_far else close(g, w, 1)


def line_matches(got, want_asis, k, c, close):
    """A moved line's (a, b, c) against the as-is line moved: two points of
    the as-is line five units either side of the origin's foot, moved, lie
    on it (its normal alone is only as good as the coordinates' digits over
    the figure's size)."""
    a, b, c0 = (v for v, _ in got)
    wa, wb, wc = want_asis
    feet = [(-wc * wa + t * -wb, -wc * wb + t * wa) for t in (-5, 5)]
    residuals = [a * (k * x + c) + b * (k * y + c) + c0 for x, y in feet]
    return all(abs(r) <= grain_of(c) or close(r, 0, 10 * k) for r in residuals)


def run_documents(probe, moves_list, num, close, report):
    cases, lines_in = [], []
    for name, doc in DOCUMENTS:
        for move, k, c in [("as-is", 1, 0)] + moves_list + ([SMALL_FAR] if name in SMALL_FAR_DOCUMENTS else []):
            line = ["open S%d" % len(cases)] + [moved_line(num, o, k, c) for o in doc] + ["objects"]
            lines_in += line
            cases.append(("geometry %s moved %s" % (name, move), k, c, line, measures_of(doc)))
    # A refused command's box waits for a key: one EXIT each is plenty.
    keys = " ".join(["EXIT"] * len(cases))
    with tempfile.TemporaryDirectory(prefix="scale-geometry-") as documents:
        out = subprocess.run([probe, "scene", "geodoc", "-", "--documents", documents, "--clock", "virtual", "--keys",
                              keys], input="\n".join(lines_in) + "\n", capture_output=True, text=True, timeout=120)
    docs, answer, block = [], None, None
    for text in out.stdout.splitlines():
        if text.startswith("open S"):
            answer = {"results": [], "boxes": [], "objects": [], "values": []}
            docs.append(answer)
            block = None
        elif answer is None:
            continue
        elif text.startswith("cmd "):
            answer["results"].append(text)
        elif text.startswith("value "):
            answer["values"].append(text.split(" -> ", 1)[1])
        elif "box" in text.split(" ")[0]:
            answer["boxes"].append(text)
        elif text.startswith("objects -> "):
            block = answer["objects"]
        elif block is not None and text.startswith("#"):
            block.append(text)
    if out.returncode != 0 or len(docs) != len(cases):
        sys.exit("probe scene geodoc: status %d, %d documents for %d\n%s" % (out.returncode, len(docs), len(cases),
                                                                             out.stderr[-2000:]))
    base = None
    for (name, k, c, line, measures), got in zip(cases, docs):
        if name.endswith("as-is"):
            base = got
            continue
        have, had = objects_of(got["objects"]), objects_of(base["objects"])
        scale = max(abs(F(c)), abs(k))
        small_far = name.endswith(SMALL_FAR[0])
        near = small_far_close(close, k, c) if small_far else close
        ok = (got["results"], got["boxes"]) == (base["results"], base["boxes"]) and len(have) == len(had)
        # Each object as it stands, moved, must be one of the moved run's
        # (of its own handle first: two bisectors may swap handles when the
        # origin moves, the figure is the same).
        wrong, free = [], dict(have)
        for handle in sorted(had):
            tag, want = expected(had[handle], k, c)
            order = [handle] + sorted(h for h in free if h != handle) if handle in free else sorted(free)
            if small_far and any(how == "n" for _, how in had[handle][1]):
                asis = [v for v, _ in had[handle][1]]
                match = next((h for h in order if free[h][0] == tag and line_matches(free[h][1], asis, k, c, close)),
                             None)
            else:
                match = next((h for h in order if free[h][0] == tag and matches(free[h][1], want, near, scale)), None)
            if match is None:
                mine = [num(v) for v, _ in have[handle][1]] if handle in have else "none"
                wrong.append("%s %s, want %s" % (handle, mine, [num(v) for v in want]))
            else:
                del free[match]
        for (value, want, how) in zip(got["values"], base["values"], measures):
            if not value_matches(value, want, how, k, small_far, near, close):
                wrong.append("value %s, as it stands %s" % (value, want))
        ok = ok and not wrong and len(got["values"]) == len(base["values"]) == len(measures)
        report(name, ok, "%s %s; as it stands %s %s; %s" % (got["results"], got["boxes"], base["results"],
                                                            base["boxes"], "; ".join(wrong[:3]) or "objects differ"),
               ["scene", "geodoc"] + line)


def moved_equation(coeffs, k, c):
    """A x^2 + 2B xy + C y^2 + 2D x + 2E y + F under x -> kx + c: the
    equation of the moved conic, scaled by k^2."""
    a, b, cc, d, e, f = (F(v) for v in coeffs)
    # x = (X - c)/k: k^2 times the equation in X, Y.
    d2 = k * d - (a + b) * c
    e2 = k * e - (b + cc) * c
    f2 = k * k * f - 2 * k * c * (d + e) + c * c * (a + 2 * b + cc)
    return [a, b, cc, d2, e2, f2]


def fits(q, num):
    """q has a decimal of at most 15 significant digits."""
    text = num(q)
    if "/" in text:
        return False
    digits = text.lstrip("-").split("E")[0].replace(".", "").strip("0")
    return len(digits) <= 15


def run_equations(probe, moves_list, num, close, report, left_out):
    cases = []
    for name, coeffs in EQUATIONS:
        for move, k, c in [("as-is", 1, 0)] + moves_list:
            eq = moved_equation(coeffs, k, c)
            if not all(fits(v, num) for v in eq):
                left_out.append("conic kind of the %s moved %s: its equation needs more than 15 digits" % (name, move))
                continue
            cases.append(("conic kind of the %s moved %s" % (name, move), k, c,
                          "geo_conic_classify " + ",".join(num(v) for v in eq)))
    out = subprocess.run([probe, "geo"] + [op for *_, op in cases], capture_output=True, text=True, timeout=120)
    lines = out.stdout.splitlines()
    if out.returncode != 0 or len(lines) != len(cases):
        sys.exit("probe geo: status %d, %d lines for %d\n%s" % (out.returncode, len(lines), len(cases),
                                                               out.stderr[-2000:]))
    base = None
    for (name, k, c, op), text in zip(cases, lines):
        # geo_conic_classify -> OK shape=(x0,y0,x1,y1,x2,y2) kind=K
        words = text.split("-> ")[1].split(" ")
        shape = [F(Decimal(v)) for v in words[1].split("=")[1].strip("()").split(",")]
        got = (words[0], int(words[2].split("=")[1]), shape)
        if name.endswith("as-is"):
            base = got
            continue
        kind = base[1]
        want = [k * v + c for v in base[2][:4]] + (base[2][4:] if kind == 2 else [k * v + c for v in base[2][4:]])
        scale = max(abs(F(c)), abs(k))
        ok = got[:2] == base[:2] and all(close(g, w, scale) for g, w in zip(got[2], want))
        report(name, ok, "%s kind %d %s, want %s kind %d %s" % (got[0], got[1], [num(v) for v in got[2]], base[0],
                                                                kind, [num(v) for v in want]), ["geo", op])


def sweep(probe, moves_list, num, close, report, left_out):
    run_documents(probe, moves_list, num, close, report)
    run_equations(probe, moves_list, num, close, report, left_out)
    left_out.extend(LEFT_OUT)
