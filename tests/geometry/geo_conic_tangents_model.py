#!/usr/bin/env python3
"""Tangents from a point to a conic against a model that finds them another
way: the polar of the point meets the conic at the touching points, and a
tangent joins the point to each (a point on the conic has its polar).

- geo_conic_tangents_through on circles, x^2/4 + y^2 = 1, x^2 - y^2 = 1,
  y = x^2 and turned, moved ellipses, hyperbolas and parabolas: points on
  the curve, on a vertical, a horizontal or a through-the-origin tangent,
  anywhere outside, inside and at a centre give the model's count and
  lines (unit normals, 1E-7, up to sign), in one probe run;
- a line kept tangent from a point (scene geodoc) that is dragged in small
  steps keeps the model's tangent nearest its last position, never the
  other one; a point within the tolerance of the curve (at the curve's own
  size) gives the one line there, a point just outside two, the line kept
  the one on its side;
- the same line keeps the side it touches on, seen from the centre (the
  focus of a parabola), through large jumps, onto the curve and off it,
  inside and out, and across an asymptote: back where it was, it is the
  line it was there;
- the same after the document is read back or undo gives the figure back:
  the side is read while line and point agree, never after the move.

usage: geo_conic_tangents_model.py ORVANTIS-PROBE"""
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvcheck import check, failures  # noqa: E402
from geo_probe_cases import probe_lines  # noqa: E402
from geo_records import geodoc_results  # noqa: E402

PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_tangents_")


def g(v):
    """A number as the probe reads it (15 digits), and back."""
    return "%.15g" % v


# ---- conics --------------------------------------------------------------------------------


def mat_mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def transpose(a):
    return [list(r) for r in zip(*a)]


def placed(local, centre, angle):
    """The matrix of a conic given in coordinates turned by angle about
    centre: H^T local H, H the map from the plane to those coordinates."""
    c, s = math.cos(angle), math.sin(angle)
    cx, cy = centre
    h = [[c, s, -(c * cx + s * cy)], [-s, c, -(-s * cx + c * cy)], [0, 0, 1]]
    return mat_mul(transpose(h), mat_mul(local, h))


def ellipse(a, b, centre=(0, 0), angle=0.0):
    return placed([[1 / a ** 2, 0, 0], [0, 1 / b ** 2, 0], [0, 0, -1]], centre, angle)


def hyperbola(a, b, centre=(0, 0), angle=0.0):
    return placed([[1 / a ** 2, 0, 0], [0, -1 / b ** 2, 0], [0, 0, -1]], centre, angle)


def parabola(f, vertex=(0, 0), angle=0.0):
    """x'^2 = 4 f y' about the vertex."""
    return placed([[1, 0, 0], [0, 0, -2 * f], [0, -2 * f, 0]], vertex, angle)


def circle(cx, cy, r):
    return ellipse(r, r, (cx, cy))


def adjugate(m):
    cof = lambda i, j: (m[(i + 1) % 3][(j + 1) % 3] * m[(i + 2) % 3][(j + 2) % 3] -
                        m[(i + 1) % 3][(j + 2) % 3] * m[(i + 2) % 3][(j + 1) % 3])
    return [[cof(j, i) for j in range(3)] for i in range(3)]


def six(m):
    """The probe's order: xx, xy, yy, x, y, constant (x and y halved)."""
    return [m[0][0], m[0][1], m[1][1], m[0][2], m[1][2], m[2][2]]


def full(v):
    return [[v[0], v[1], v[3]], [v[1], v[2], v[4]], [v[3], v[4], v[5]]]


def rounded(m):
    """The matrix as the probe receives it, scaled to a largest entry of 1."""
    big = max(abs(x) for x in six(m))
    return full([float(g(x / big)) for x in six(m)])


def value(m, x, y):
    p = (x, y, 1)
    return sum(p[i] * m[i][j] * p[j] for i in range(3) for j in range(3))


def unit(line):
    a, b, c = line
    n = math.hypot(a, b)
    a, b, c = a / n, b / n, c / n
    if a < -1e-12 or (abs(a) <= 1e-12 and b < 0):
        a, b, c = -a, -b, -c
    return (a, b, c)


def model_tangents(m, px, py):
    """The tangents from (px, py) to the conic m (point matrix), unit
    normals: none, the polar (a point on the curve) or the two lines
    through the touching points. The count is refused (None) when the
    point is too near the curve for a clear answer."""
    scale = max(abs(v) for row in m for v in row) * max(1.0, px * px + py * py)
    on = value(m, px, py)
    polar = [m[i][0] * px + m[i][1] * py + m[i][2] for i in range(3)]
    if abs(on) <= 1e-12 * scale:
        return [unit(polar)]
    if abs(on) <= 1e-6 * scale:
        return None
    # The polar a x + b y + c = 0 through a point q with direction d.
    a, b, c = polar
    n2 = a * a + b * b
    if n2 <= 1e-24 * c * c:  # the centre of an ellipse
        return []
    q = (-a * c / n2, -b * c / n2)
    d = (-b, a)
    h = lambda s: value(m, q[0] + s * d[0], q[1] + s * d[1])
    # h(s) = k2 s^2 + k1 s + k0
    k0 = h(0)
    k2 = (h(1) + h(-1) - 2 * k0) / 2
    k1 = (h(1) - h(-1)) / 2
    disc = k1 * k1 - 4 * k2 * k0
    if disc < 0:
        return []
    out = []
    for sign in (1, -1):
        s = (-k1 + sign * math.sqrt(disc)) / (2 * k2) if abs(k2) > 1e-14 else -k0 / k1
        tx, ty = q[0] + s * d[0], q[1] + s * d[1]
        out.append(unit((ty - py, px - tx, tx * py - ty * px)))
    return out


def parse_lines(result):
    """count and the lines of a tangents_through result."""
    words = result.split(" ")
    count = int(words[0])
    lines = []
    for w in words[1:1 + count]:
        values = w.split("=", 1)[1].strip("()").split(",")
        lines.append(unit(tuple(float(v) for v in values)))
    return count, lines, words[-1]


def same_line(p, q, tol=1e-7):
    return all(abs(x - y) <= tol for x, y in zip(p, q))


# ---- the cases ------------------------------------------------------------------------------


def tangent_with_normal(m, nx, ny):
    """The constants c of the tangents nx x + ny y + c = 0 (line form
    adj(m): l^T adj l = 0)."""
    d = adjugate(m)
    l0, l1 = (nx, ny, 0), (0, 0, 1)
    form = lambda u, v: sum(u[i] * d[i][j] * v[j] for i in range(3) for j in range(3))
    a, b, c = form(l1, l1), 2 * form(l0, l1), form(l0, l0)
    if abs(a) < 1e-12:
        return [-c / b]
    if b * b - 4 * a * c < 0:
        return []
    root = math.sqrt(b * b - 4 * a * c)
    return [(-b + root) / (2 * a), (-b - root) / (2 * a)]


def origin_tangent(m):
    """A unit normal (a, b) of a tangent through the origin; None when the
    origin has none."""
    d = adjugate(m)
    # a^2 d00 + 2 a b d01 + b^2 d11 = 0 with b = 1
    a2, a1, a0 = d[0][0], 2 * d[0][1], d[1][1]
    if a1 * a1 - 4 * a2 * a0 <= 1e-9 * max(abs(a1), abs(a2), abs(a0)) ** 2 or abs(a2) < 1e-12:
        return None
    r = (-a1 + math.sqrt(a1 * a1 - 4 * a2 * a0)) / (2 * a2)
    n = math.hypot(r, 1)
    return r / n, 1 / n


def curve_point(kind, shape, t):
    """A point of the curve at parameter t."""
    if kind == "ellipse":
        a, b, (cx, cy), ang = shape
        x, y = a * math.cos(t), b * math.sin(t)
    elif kind == "hyperbola":
        a, b, (cx, cy), ang = shape
        x, y = a * math.cosh(t), b * math.sinh(t)
    else:
        f, (cx, cy), ang = shape
        x, y = t, t * t / (4 * f)
    c, s = math.cos(ang), math.sin(ang)
    return cx + c * x - s * y, cy + s * x + c * y


def cases():
    """(point matrix, x, y) for every check."""
    unit_circle = circle(0, 0, 1)
    out = [(unit_circle, 1, 0.5), (unit_circle, 0.5, 1), (unit_circle, 2, 0), (unit_circle, 0.5, 0),
           (circle(5, 0, 4), 6, 8), (circle(5, 0, 5), 0, 0), (circle(5, 0, 5), 10, 0)]
    standard = [("ellipse", (2, 1, (0, 0), 0.0), (0.0, 1.0, math.pi / 6, 3.5)),
                ("hyperbola", (1, 1, (0, 0), 0.0), (0.0, 1.0, -0.7)),
                ("parabola", (0.25, (0, 0), 0.0), (0.0, 1.0, -2.0, 0.5))]
    turned = [("ellipse", (3, 1.5, (1, -0.5), math.radians(30))),
              ("ellipse", (2.5, 0.8, (-2, 3), math.radians(-65))),
              ("hyperbola", (1.2, 0.7, (0.5, 1.5), math.radians(20))),
              ("parabola", (0.6, (1, -2), math.radians(40)))]
    build = {"ellipse": lambda s: ellipse(*s[:2], s[2], s[3]), "hyperbola": lambda s: hyperbola(*s[:2], s[2], s[3]),
             "parabola": lambda s: parabola(*s)}
    outside = {"ellipse": [(3, 2), (2, 0.5), (0, 3)], "hyperbola": [(0, 0.5), (3, 0)],
               "parabola": [(0, -1), (3, 0)]}
    for kind, shape, params in standard:
        m = build[kind](shape)
        out += [(m,) + curve_point(kind, shape, t) for t in params]
        out += [(m, x, y) for x, y in outside[kind]]
    for kind, shape in turned:
        m = build[kind](shape)
        out += [(m,) + curve_point(kind, shape, t) for t in (0.3, -1.1)]
        for c in tangent_with_normal(m, 1, 0):
            out.append((m, -c, 2.5))  # on a vertical tangent
        for c in tangent_with_normal(m, 0, 1)[:1]:
            out.append((m, -1.75, -c))  # on a horizontal tangent
        normal = origin_tangent(m)
        if normal:
            out.append((m, -3 * normal[1], 3 * normal[0]))  # on a tangent through the origin
        out += [(m, 9, 7), (m, -8, 0.5)]
        if kind == "ellipse":
            out.append((m,) + tuple(shape[2]))  # the centre
        if kind == "parabola":
            f, (vx, vy), ang = shape
            out.append((m, vx - f * math.sin(ang), vy + f * math.cos(ang)))  # the focus
    return out


def tangents_through():
    calls, expected = [], []
    for m, x, y in cases():
        x, y = float(g(x)), float(g(y))
        r = rounded(m)
        dual = adjugate(r)
        want = model_tangents(r, x, y)
        if want is None:
            check(False, "fixture too near its curve: %s (%s, %s)" % (six(m), x, y))
            continue
        calls.append("geo_conic_tangents_through %s %s,%s,1" % (",".join(g(v) for v in six(dual)), g(x), g(y)))
        expected.append(want)
    for call, want, got in zip(calls, expected, probe_lines(PROBE, calls)):
        count, lines, flag = parse_lines(got)
        ok = flag == "flag=0" and count == len(want)
        ok = ok and all(any(same_line(w, l) for l in lines) for w in want)
        check(ok, "%s: %s, want %d %s" % (call, got, len(want), want))
    check(len(calls) >= 52, "only %d cases" % len(calls))


# ---- a line kept tangent while its point is dragged --------------------------------------------


def shape_words(a, b, centre, angle):
    """The `conic` words of an ellipse: centre, axis ends, kind 0."""
    c, s = math.cos(angle), math.sin(angle)
    cx, cy = centre
    return "conic %s %s %s %s %s %s 0" % tuple(g(v) for v in (cx, cy, cx + a * c, cy + a * s, cx - b * s, cy + b * c))


def shown_line(show):
    values = show.split(" p=")[1].split(" ")[0].split(",")
    return show.split(" def=")[1][0] == "1", unit(tuple(float(v) for v in values[1:4]))


def distance(p, q):
    return min(sum((x - y) ** 2 for x, y in zip(p, q)), sum((x + y) ** 2 for x, y in zip(p, q)))


def follow(name, ellipse_args, given, path):
    """Drags the point along the path; after every step the line is the
    model's tangent nearest the one before."""
    m = ellipse(*ellipse_args)
    start = path[0]
    lines = ["open G", shape_words(*ellipse_args), "addpoint %s %s" % (g(start[0]), g(start[1])),
             "line " + " ".join(g(v) for v in given), "rel ellipsetangency #3 #1", "rel incidence #2 #3", "update",
             "show #3"]
    for x, y in path[1:]:
        lines += ["drag #2 %s %s" % (g(x), g(y)), "show #3"]
    shows = [r for r in geodoc_results(PROBE, TMP, lines) if r.startswith("#3 ")]
    last = unit(given)
    for k, (show, (x, y)) in enumerate(zip(shows, path)):
        defined, got = shown_line(show)
        options = model_tangents(m, x, y) or []
        want = min(options, key=lambda l: distance(l, last)) if options else None
        if not (defined and want and same_line(got, want)):
            check(False, "%s, step %d at (%.4g, %.4g): %s, want %s" % (name, k, x, y, show, want))
            return
        last = want
    check(len(shows) == len(path), "%s: %d lines shown for %d points" % (name, len(shows), len(path)))


def steps(a, b, n):
    return [(a[0] + (b[0] - a[0]) * k / n, a[1] + (b[1] - a[1]) * k / n) for k in range(1, n + 1)]


def dragged():
    # Down, left onto the vertical tangent x = 2, and down along it.
    path = [(3, 2)] + steps((3, 2), (3, 0.5), 15) + steps((3, 0.5), (2, 0.5), 10) + steps((2, 0.5), (2, 0.2), 3)
    follow("to x = 2", (2, 1, (0, 0), 0.0), (-0.880907, 0.472757, 1.69727), path)
    check(same_line(unit((1, 0, -2)), model_tangents(ellipse(2, 1), 2, 0.2)[0]) or
          same_line(unit((1, 0, -2)), model_tangents(ellipse(2, 1), 2, 0.2)[1]), "model: x = 2 from (2, 0.2)")
    around = [(4 * math.cos(math.radians(5 * k)), 4 * math.sin(math.radians(5 * k))) for k in range(73)]
    follow("around x^2/4 + y^2 = 1", (2, 1, (0, 0), 0.0), model_tangents(ellipse(2, 1), *around[0])[0], around)
    turned = ((3, 1.5, (1, -0.5), math.radians(30)))
    circle_path = [(1 + 5 * math.cos(math.radians(7.5 * k)), -0.5 + 5 * math.sin(math.radians(7.5 * k)))
                   for k in range(49)]
    for pick in (0, 1):
        follow("around a turned ellipse, tangent %d" % pick, turned,
               model_tangents(ellipse(*turned), *circle_path[0])[pick], circle_path)


def single_line():
    """x^2/1E4 + y^2/1E-4 = 1 measured at its own size: (0, 0.01000000000001),
    1E-12 of b off the curve, lies within the tolerance and has the one line
    there, y = 0.01, whichever side the given line touched on; (0,
    0.0100001), 1E-5 of b off it, is outside with two tangents 4.5E-7 from
    horizontal, and a given line and its mirror image keep one each, the
    one on their side (mirror images of each other)."""
    kernel = probe_lines(PROBE, ["geo_conic_tangents_through 10000,0,0.0001,0,0,-1 0,0.01000000000001,1",
                                 "geo_conic_tangents_through 10000,0,0.0001,0,0,-1 0,0.0100001,1"])
    check(kernel[0].startswith("1 "), "one line from (0, 0.01000000000001): %s" % kernel[0])
    check(kernel[1].startswith("2 "), "two lines from (0, 0.0100001): %s" % kernel[1])
    shown = {}
    for y, given in (("0.01000000000001", "1 0 -2"), ("0.01000000000001", "-0.006 80 -1"), ("0.0100001", "-0.006 80 -1"),
                     ("0.0100001", "0.006 80 -1")):
        r = geodoc_results(PROBE, TMP, ["open G", "conic 0 0 100 0 0 0.01 0", "addpoint 0 " + y, "line " + given,
                                        "rel ellipsetangency #3 #1", "rel incidence #2 #3", "update", "show #3"])
        shown[(y, given)] = shown_line(r[-1])
    for given in ("1 0 -2", "-0.006 80 -1"):
        got = shown[("0.01000000000001", given)]
        check(got[0] and same_line(got[1], unit((0, 1, -0.01)), 1e-12), "on the curve, given %s: %s" % (given, got))
    # From (0, Y) in the ellipse's unit frame (Y = 1.00001): the lines
    # +-s x / Y + y / Y = 1 with s = sqrt(Y^2 - 1), touching at (+-s, 1) / Y.
    y0 = 0.0100001 / 0.01
    s = math.sqrt(y0 * y0 - 1)
    options = [unit((k * s / y0 / 100, 1 / y0 / 0.01, -1)) for k in (1, -1)]
    left, right = shown[("0.0100001", "-0.006 80 -1")], shown[("0.0100001", "0.006 80 -1")]
    for name, got in (("left", left), ("right", right)):
        check(got[0] and any(same_line(got[1], w, 1e-12) or same_line(got[1], tuple(-v for v in w), 1e-12)
                             for w in options or []), "%s of two from (0, 0.0100001): %s, want one of %s" %
              (name, got, options))
    check((left[1][0] / left[1][1]) * (right[1][0] / right[1][1]) < 0,
          "the two given lines keep the two tangents: %s, %s" % (left, right))


# ---- the side a tangent touches on, across jumps, the curve and asymptotes ---------------------


def touching_side(m, q, p, line):
    """+1 or -1: the side of the ray from q (centre or focus) through p on
    which the tangent `line` from p touches the conic m (pole of the line,
    homogeneous; a touching point at infinity counts by its direction)."""
    d = adjugate(m)
    t = [sum(d[i][j] * line[j] for j in range(3)) for i in range(3)]
    to_touch = (t[0] - t[2] * p[0], t[1] - t[2] * p[1])
    side = (p[0] - q[0]) * to_touch[1] - (p[1] - q[1]) * to_touch[0]
    return -1 if side != 0 and (side < 0) != (t[2] < 0) else 1


# The conics of these walks: `conic` words, point matrix and reference point.
SIDE_CONICS = {
    "ellipse": ("conic 0 0 2 0 0 1 0", ellipse(2, 1), (0, 0)),
    "parabola": ("conic 0 0 0 0.25 0 0 2", parabola(0.25), (0, 0.25)),
    "hyperbola": ("conic 0 0 2 0 0 1 1", hyperbola(2, 1), (0, 0)),
    "moved hyperbola": ("conic 0.4 1.2 2.5 1.2 0.4 2.1 1", hyperbola(2.1, 0.9, (0.4, 1.2)), (0.4, 1.2)),
}


def walk(name, conic, path, continuous):
    """Starts the tangent on each line from path[0] and drags its point
    through path: where there are two tangents it takes the one on the side
    it was made with (for small steps also the one nearest its last line
    of two),
    on the curve the polar, inside none; a point visited again gets the line
    it had there first."""
    words, m, q = SIDE_CONICS[conic]
    start = path[0]
    for given in model_tangents(m, *start):
        lines = ["open G", words, "addpoint %s %s" % (g(start[0]), g(start[1])),
                 "line " + " ".join(g(v) for v in given), "rel ellipsetangency #3 #1", "rel incidence #2 #3",
                 "update", "show #3"]
        for x, y in path[1:]:
            lines += ["drag #2 %s %s" % (g(x), g(y)), "show #3"]
        shows = [r for r in geodoc_results(PROBE, TMP, lines) if r.startswith("#3 ")]
        check(len(shows) == len(path), "%s: %d lines shown for %d points" % (name, len(shows), len(path)))
        side, last, first = touching_side(m, q, start, given), given, {}
        for k, (show, (x, y)) in enumerate(zip(shows, path)):
            defined, got = shown_line(show)
            options = model_tangents(m, x, y)
            if options is None:  # too near the curve for the model
                continue
            if len(options) == 2:
                want = [l for l in options if touching_side(m, q, (x, y), l) == side]
                check(len(want) == 1, "%s, step %d: one tangent on side %d: %s" % (name, k, side, options))
                want = want[0] if want else None
                if continuous and want:
                    nearest = min(options, key=lambda l: distance(l, last))
                    check(same_line(want, nearest), "%s, step %d: the side's tangent is the nearest" % (name, k))
            else:
                want = options[0] if options else None
            ok = (defined and want is not None and same_line(got, want)) or (want is None and not defined)
            key = (round(x, 9), round(y, 9))
            if ok and key in first:
                ok = first[key] == (defined, got) or (defined and same_line(first[key][1], got))
            first.setdefault(key, (defined, got))
            if not ok:
                check(False, "%s from %s, step %d at (%.6g, %.6g): %s, want %s" % (name, given, k, x, y, show, want))
                break
            if len(options) == 2 and want is not None:
                last = want  # the polar is the limit of both: not a guide


def along_normal(target, by):
    """Ten steps of `by` back onto the curve at target, from outside, and out
    again."""
    out = [(target[0] + k * by[0], target[1] + k * by[1]) for k in range(10, -1, -1)]
    return out + out[-2::-1]


def tangents_keep_their_side():
    walk("ellipse onto (1.6, 0.6)", "ellipse", along_normal((1.6, 0.6), (0.04, 0.06)), True)
    walk("parabola onto (0.5, 0.25)", "parabola", along_normal((0.5, 0.25), (0.05, -0.05)), True)
    walk("hyperbola onto (2.5, 0.75)", "hyperbola", along_normal((2.5, 0.75), (-0.05, 0.06)), True)
    across = [(0.82 + 0.231011 * k, 0.16967) for k in range(19)] + [(5.092132, 0.16967)]
    walk("across an asymptote", "moved hyperbola", across + across[-2::-1], True)
    for conic, (start, far) in JUMPS.items():
        for point in far:
            walk("%s: %s to %s and back" % (conic, start, point), conic, [start, point, start], False)


# Each tangent from these points, with these far points (onto and near the
# curve too).
JUMPS = {"ellipse": ((0.5, 2), [(-3, 0), (0, 1), (0, 1.0001), (3, 0)]),
         "parabola": ((1, -1), [(-2, 0), (1, 1), (0.5, 0.25), (2, 0)]),
         "hyperbola": ((1, 1.5), [(0, -2), (1, -0.3), (2.5, 0.75), (0.5, 0.1)])}


def side_line(m, q, side, p):
    """The line a tangent recorded on `side` has at p: (True, line), (False,
    None) for none, or None where the model cannot tell."""
    options = model_tangents(m, *p)
    if options is None:
        return None
    if len(options) == 2:
        options = [l for l in options if touching_side(m, q, p, l) == side]
    return (True, options[0]) if options else (False, None)


def reopened_and_undone():
    """A document read back, or given back by undo, holds no side: it is
    read from the line while line and point agree. Reopened, the far
    tangent is the recorded side's and the first line comes back; saved far
    away (off the curve) and reopened, the first line comes back; undone,
    the first line, the far tangent on its side, the first line again."""
    image = os.path.join(TMP, "tangents.img")
    made, later, expect = [], [], []
    for conic, (start, far) in JUMPS.items():
        words, m, q = SIDE_CONICS[conic]
        for given in model_tangents(m, *start):
            side = touching_side(m, q, start, given)
            figure = [words, "addpoint %s %s" % (g(start[0]), g(start[1])), "line " + " ".join(g(v) for v in given),
                      "rel ellipsetangency #3 #1", "rel incidence #2 #3", 'set #3 name "L"', "update"]
            # Read back, the objects come in the store's order: by name.
            back = "drag A %s %s" % (g(start[0]), g(start[1]))
            for point in far:
                n = len(expect)
                to = "%s %s" % (g(point[0]), g(point[1]))
                what = "%s from %s to %s" % (conic, given, point)
                at_far = side_line(m, q, side, point)
                on_curve = value(m, *point) == 0 or at_far is None or at_far == (False, None)
                made += ["open R%d" % n] + figure + ["save"]
                later += ["open R%d" % n, "objects", "drag A " + to, "show L", back, "show L"]
                expect.append(("reopened: " + what, "later", [at_far, (True, given)]))
                made += ["open F%d" % n] + figure + ["drag #2 " + to, "show #3", "save"]
                later += ["open F%d" % n, "objects", back, "show L"]
                expect.append(("saved far: " + what, "made", [at_far]))
                expect.append(("saved far, back: " + what, "later", [None if on_curve else (True, given)]))
                made += ["open U%d" % n] + figure + ["undopoint", "drag #2 " + to, "undo", "show #3", "drag #2 " + to,
                                                    "show #3", "drag #2 %s %s" % (g(start[0]), g(start[1])), "show #3"]
                expect.append(("undone: " + what, "made", [(True, given), at_far, (True, given)]))
    shows = {"made": [r for r in geodoc_results(PROBE, TMP, made, "--image", image) if r.startswith("#3 ")]}
    out = geodoc_results(PROBE, TMP, later, "--load", image)
    # The listing of `objects` shows the line too: only the shows after a drag count.
    shows["later"] = [r for k, r in enumerate(out) if r.startswith("#") and k > 0 and out[k - 1] == "0"]
    check(all(" tag=6 " in r for r in shows["later"]), "reopened: the line shown")
    taken = {"made": 0, "later": 0}
    for what, run_name, wants in expect:
        got = shows[run_name][taken[run_name]:taken[run_name] + len(wants)]
        taken[run_name] += len(wants)
        for k, (show, want) in enumerate(zip(got, wants)):
            defined, line = shown_line(show)
            ok = (want is None and defined) or (want is not None and defined == want[0] and
                                                (not defined or same_line(line, want[1])))
            check(ok, "%s, show %d: %s, want %s" % (what, k, show, want))
        check(len(got) == len(wants), "%s: %d lines shown" % (what, len(got)))


def main():
    tangents_through()
    dragged()
    single_line()
    tangents_keep_their_side()
    reopened_and_undone()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
