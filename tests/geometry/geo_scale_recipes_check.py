#!/usr/bin/env python3
"""Geometry's recipes on real scales against mpmath models (40 digits):

- a line kept tangent to a conic through a point, or with its direction,
  stored from the measurement box: ellipses, hyperbolas and parabolas of
  semi-axes (focal distances) 1E-6 to 1E6, at the origin, at years and
  near 1E6, turned, from points outside and on the curve: the model's
  tangent on the given line's side (the one nearest it), through the point;
- a circle kept through three points: 3E-6 to 1E6 across, at the origin,
  years and 1E6, the circumcircle; three points on one line leave it
  undefined; a circle refitted after a drag at 1E-6 is the 1E6 figure
  scaled;
- nearly parallel segments (1E-9 to 1E-5 rad) whose crossing is kept:
  dragging an end moves the crossing along, and no other free point.

Every document of a section runs in one probe call.

usage: geo_scale_recipes_check.py ORVANTIS-PROBE"""
import os
import random
import sys
import tempfile

import mpmath
from mpmath import mpf

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvcheck import check, finish  # noqa: E402
from geo_records import geodoc_scene  # noqa: E402
from geo_plane_models import circumcircle  # noqa: E402

mpmath.mp.dps = 40
PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_scale_recipes_")
PLACES = [(mpf(0), mpf(0)), (mpf("2024.37"), mpf("1987.52")), (mpf("1E6"), mpf("-1E6"))]


def typed(v):
    """v as a 15-digit number of a geodoc line, and its value."""
    text = mpmath.nstr(mpf(v), 15, min_fixed=-30, max_fixed=30, strip_zeros=True) if v else "0"
    return text, mpf(text)


def words(*values):
    return " ".join(typed(v)[0] for v in values)


def fields(show):
    """p=... of a shown object as mpf values (kind word dropped), and def."""
    p = show.split(" p=")[1].split(" ")[0].split(",")[1:]
    return [mpf(v) if v not in ("UNDEF", "") else None for v in p], " def=1" in show


def run_documents(docs):
    """Each document's lines after `open G<k>`; the `show` results of each."""
    lines = []
    for k, doc in enumerate(docs):
        lines += ["open G%d" % k] + doc
    code, out = geodoc_scene(PROBE, TMP, lines, "--keys", " ".join(["EXIT"] * (3 * len(docs))))
    check(code == 0, "geodoc exited %d: %s" % (code, out[-3:]))
    shows = []
    for line in out:
        if line.startswith("open G"):
            shows.append([])
        elif line.startswith("show #") and " p=" in line and shows:
            shows[-1].append(line.split(" -> ", 1)[1])
    check(len(shows) == len(docs), "%d documents answered of %d" % (len(shows), len(docs)))
    return shows


# ---- conics in their frame --------------------------------------------------------------


class Conic:
    """kind 0 ellipse, 1 hyperbola (a the transverse semi-axis), 2 parabola
    (a its focal distance); placed at the typed p0, p1, p2."""

    def __init__(self, kind, centre, a, b, cs):
        cos, sin = cs
        self.kind = kind
        p0 = [typed(v)[1] for v in centre]
        p1 = [typed(centre[0] + a * cos)[1], typed(centre[1] + a * sin)[1]]
        p2 = [typed(centre[0] - b * sin)[1], typed(centre[1] + b * cos)[1]] if kind != 2 else [mpf(0), mpf(0)]
        self.points = p0 + p1 + p2
        v = (p1[0] - p0[0], p1[1] - p0[1])
        length = mpmath.sqrt(v[0] ** 2 + v[1] ** 2)
        u = (v[0] / length, v[1] / length)
        self.origin = p0
        if kind == 2:
            self.e1, self.e2, self.s1 = (u[1], -u[0]), u, 4 * length
            self.s2 = self.s1
        else:
            self.e1, self.e2, self.s1 = u, (-u[1], u[0]), length
            self.s2 = mpmath.sqrt((p2[0] - p0[0]) ** 2 + (p2[1] - p0[1]) ** 2)
        self.size = max(self.s1, self.s2)

    def line(self):
        return "conic %s %d" % (words(*self.points), self.kind)

    def dual(self, l):
        a, b, c = l
        return [a * a + b * b - c * c, a * a - b * b - c * c, a * a - 4 * b * c][self.kind]

    def point_in(self, p):
        d = (p[0] - self.origin[0], p[1] - self.origin[1])
        return ((d[0] * self.e1[0] + d[1] * self.e1[1]) / self.s1, (d[0] * self.e2[0] + d[1] * self.e2[1]) / self.s2)

    def point_out(self, q):
        x, y = q[0] * self.s1, q[1] * self.s2
        return (self.origin[0] + x * self.e1[0] + y * self.e2[0], self.origin[1] + x * self.e1[1] + y * self.e2[1])

    def line_in(self, l):
        a, b, c = l
        return (self.s1 * (a * self.e1[0] + b * self.e1[1]), self.s2 * (a * self.e2[0] + b * self.e2[1]),
                c + a * self.origin[0] + b * self.origin[1])

    def line_out(self, l):
        a, b, c = l
        n = (a / self.s1 * self.e1[0] + b / self.s2 * self.e2[0], a / self.s1 * self.e1[1] + b / self.s2 * self.e2[1])
        k = mpmath.sqrt(n[0] ** 2 + n[1] ** 2)
        n = (n[0] / k, n[1] / k)
        return (n[0], n[1], c / k - n[0] * self.origin[0] - n[1] * self.origin[1])

    def tangents_from(self, p):
        """The tangent lines through p (in the plane, unit normals)."""
        x, y = self.point_in(p)
        # Lines u + t v through (x, y): u = (1, 0, -x), v = (0, 1, -y).
        u, v = (1, 0, -x), (0, 1, -y)

        def form(l, m):
            a = [(l[0] * m[0], l[1] * m[1], l[2] * m[2])][0]
            if self.kind == 0:
                return a[0] + a[1] - a[2]
            if self.kind == 1:
                return a[0] - a[1] - a[2]
            return a[0] - 2 * (l[1] * m[2] + l[2] * m[1])

        al, be, ga = form(u, u), form(u, v), form(v, v)
        d = be * be - al * ga
        if d < 0:
            return []
        out = []
        if abs(ga) > abs(al):
            for t in ((-be + mpmath.sqrt(d)) / ga, (-be - mpmath.sqrt(d)) / ga):
                out.append(tuple(u[k] + t * v[k] for k in range(3)))
        else:
            for s in ((-be + mpmath.sqrt(d)) / al, (-be - mpmath.sqrt(d)) / al):
                out.append(tuple(s * u[k] + v[k] for k in range(3)))
        return [self.line_out(l) for l in out]

    def tangents_along(self, n):
        """The tangents with the unit normal n: their constants."""
        a, b, _ = self.line_in((n[0], n[1], 0))
        k = mpmath.sqrt(a * a + b * b)
        a, b = a / k, b / k
        shift = n[0] * self.origin[0] + n[1] * self.origin[1]
        if self.kind == 2:
            cs = [a * a / (4 * b)] if b != 0 else []
        else:
            q = a * a + b * b if self.kind == 0 else a * a - b * b
            cs = [mpmath.sqrt(q), -mpmath.sqrt(q)] if q > 0 else []
        return [c * k - shift for c in cs]

    def defect(self, l):
        """How far the line (unit normal) is from touching, in the plane's
        units: the change of c that makes it a tangent."""
        n = (l[0], l[1])
        return min((abs(l[2] - c) for c in self.tangents_along(n)), default=mpf("inf"))


def line_words(l):
    return "line %s" % words(*l)


def same_line(got, want, tol):
    if got is None or None in got:
        return False
    sign = 1 if got[0] * want[0] + got[1] * want[1] > 0 else -1
    return (abs(sign * got[0] - want[0]) <= mpf("1E-9") and abs(sign * got[1] - want[1]) <= mpf("1E-9") and
            abs(sign * got[2] - want[2]) <= tol)


def turn(rng):
    t = mpf(rng.uniform(0, 6.28))
    return mpmath.cos(t), mpmath.sin(t)


TP = ['"select #2 #3"', '"setkind 10"', "store", '"select #3 #1"', '"setkind 9"', "store", "select", '"show #3"']
TD = ['"select #2 #1"', '"setkind 9"', "store", "select", '"show #2"']


def unquote(cmds):
    return [c.strip('"') for c in cmds]


def tangent_cases():
    """(label, conic, point or None, given line, wanted line) of the issue's
    figures and of seeded ones."""
    rng = random.Random(269)
    cases = []
    axis = (mpf(1), mpf(0))
    for a, b in (("400", "300"), ("4E-6", "3E-6"), ("4", "3"), ("300", "300"), ("4E5", "3E5")):
        a, b = mpf(a), mpf(b)
        for centre in PLACES:
            conic = Conic(0, centre, a, b, axis)
            p = (typed(centre[0] + 2 * a)[1], centre[1])
            for t in conic.tangents_from(p):
                cases.append(("ellipse %s x %s at %s from 2a" % (a, b, centre[0]), conic, p, t))
            for t in conic.tangents_along((mpf("0.6"), mpf("0.8"))):
                cases.append(("ellipse %s x %s at %s, normal (0.6, 0.8)" % (a, b, centre[0]), conic, None,
                              (mpf("0.6"), mpf("0.8"), t)))
    # On the curve: points of few digits on axis-aligned and 0.6/0.8-turned
    # conics (exact in 15 digits), the tangent there.
    for kind, fx, fy in ((0, "0.6", "0.8"), (1, "1.25", "0.75"), (2, "0.5", "0.25")):
        for scale in ("1E-6", "1.5", "2E3", "1E6"):
            s = mpf(scale)
            for centre in PLACES:
                if centre[0] and abs(centre[0]) / s > mpf("1E5"):
                    continue  # the point's 15 digits are off the curve by more than its tolerance
                for cs in (axis, (mpf("0.6"), mpf("0.8"))):
                    conic = Conic(kind, centre, s, s / 2 if kind < 2 else s, cs)
                    p = conic.point_out((mpf(fx), mpf(fy)))
                    p = (typed(p[0])[1], typed(p[1])[1])
                    x, y = conic.point_in(p)
                    polar = [(x, y, -1), (x, -y, -1), (2 * x, -1, -y)][kind]
                    cases.append(("%s on the curve, size %s at %s" % (["ellipse", "hyperbola", "parabola"][kind], scale,
                                                                     centre[0]), conic, p, conic.line_out(polar)))
    # Seeded ellipses and hyperbolas at every size and place, parabolas of
    # focal distance 1E-6 to 1E6: from points outside, and with a direction.
    for _ in range(60):
        kind = rng.choice((0, 0, 1, 1, 2))
        a = mpf(10) ** rng.uniform(-6, 6)
        b = a * mpf(rng.uniform(0.3, 3))
        centre = rng.choice(PLACES)
        cs = turn(rng)
        conic = Conic(kind, centre, typed(a)[1], typed(b)[1], cs)
        r, phi = rng.uniform(1.5, 6), rng.uniform(0, 6.28)
        q = (r * mpmath.cos(phi), r * mpmath.sin(phi))
        p = conic.point_out(q)
        p = (typed(p[0])[1], typed(p[1])[1])
        for t in conic.tangents_from(p):
            cases.append(("seeded %s a=%s at %s from %s" % (kind, mpmath.nstr(a, 3), centre[0], q), conic, p, t))
        n = turn(rng)
        for c in conic.tangents_along(n):
            cases.append(("seeded %s a=%s at %s along %s" % (kind, mpmath.nstr(a, 3), centre[0],
                                                              mpmath.nstr(n[0], 3)), conic, None, (n[0], n[1], c)))
    return cases


def tangents():
    docs, cases = [], tangent_cases()
    for label, conic, p, want in cases:
        given = tuple(typed(v)[1] for v in want)
        if p is not None:
            docs.append([conic.line(), "addpoint %s" % words(*p), line_words(given)] + unquote(TP))
        else:
            # Off by a tenth of the size: the nearest tangent is the wanted one.
            shifted = (given[0], given[1], given[2] + conic.size / 10)
            docs.append([conic.line(), line_words(shifted)] + unquote(TD))
    shows = run_documents(docs)
    bad = 0
    for (label, conic, p, want), show in zip(cases, shows):
        got, defined = fields(show[-1]) if show else (None, False)
        far = max(abs(v) for v in conic.origin + list(p or []))
        tol = mpf("1E-9") * conic.size + mpf("1E-13") * max(1, far)
        ok = defined and same_line(got, want, tol)
        if ok and p is not None:
            ok = abs(got[0] * p[0] + got[1] * p[1] + got[2]) <= tol and conic.defect(got) <= tol
        if not ok:
            bad += 1
            check(False, "tangent, %s: %s, want %s" % (label, show[-1] if show else "nothing",
                                                      [mpmath.nstr(v, 15) for v in want]))
    check(len(cases) > 150, "only %d tangent cases" % len(cases))
    return bad


# ---- circles through three points --------------------------------------------------------


I3 = ["select #1 #4", "setkind 10", "store", "select #2 #4", "setkind 10", "store", "select #3 #4", "setkind 10",
      "store", "select", "show #4"]


def circle_cases():
    rng = random.Random(2690)
    cases = [("3E-6 at 0", [("0.000003", "0"), ("0", "0.000003"), ("-0.0000018", "-0.0000024")],
              ("0.0000002", "-0.0000001", "0.0000025")),
             ("13 near 1E6", [("999987.4", "-1000009.9"), ("999990", "-1000012.5"), ("999985.32", "-1000005.74")],
              ("999997.78", "-1000001.96", "11.7")),
             ("3E-3 at 1E6", [("1000000.003", "1000000"), ("1000000", "1000000.003"),
                              ("999999.9982", "999999.9976")], ("1000000.0002", "999999.9999", "0.0025"))]
    for _ in range(30):
        centre = rng.choice(PLACES)
        # The model keeps a relation that holds to 1E-12 of the coordinates
        # as it stands: near 1E6 a figure is redone from 1E-5 across.
        size = mpf(10) ** rng.uniform(-5 if centre[0] == PLACES[2][0] else -7, 6)
        pts, t = [], rng.uniform(0, 6.28)
        for _ in range(3):
            t += rng.uniform(1.2, 2.4)  # apart: no two points nearly one
            pts.append((typed(centre[0] + size * mpmath.cos(t))[0], typed(centre[1] + size * mpmath.sin(t))[0]))
        guess = (typed(centre[0] + size / 10)[0], typed(centre[1])[0], typed(size * mpf("0.9"))[0])
        cases.append(("seeded %s at %s" % (mpmath.nstr(size, 3), centre[0]), pts, guess))
    return cases


def circles():
    cases = circle_cases()
    docs = [["addpoint %s %s" % p for p in pts] + ["circle %s %s %s" % guess] + I3 for _, pts, guess in cases]
    # The third point dragged onto the line of the other two: the figure
    # the model keeps then is the unit one's, scaled and moved.
    moves = ((mpf("1E-6"), 0), (mpf("1E-6"), mpf("2024")), (mpf("1E-3"), mpf("1E6")))
    for k, c in ((1, 0),) + moves:
        def t(v):
            return typed(k * mpf(v) + c)[0]
        docs.append(["addpoint %s %s" % (t(0), t(0)), "addpoint %s %s" % (t(1), t(0)), "addpoint %s %s" % (t(0), t(1)),
                     "circle %s %s %s" % (t("0.5"), t("0.5"), typed(k * mpf("0.7"))[0])] + I3 +
                    ["undopoint", "drag #3 %s %s" % (t(2), t(0)), "show #1", "show #2", "show #3", "show #4"])
    shows = run_documents(docs)
    onto = shows[-4:]
    shows = shows[:-4]
    for (label, pts, _), show in zip(cases, shows):
        p = [(mpf(x), mpf(y)) for x, y in pts]
        want = circumcircle(*p)
        got, defined = fields(show[-1]) if show else (None, False)
        far = max(abs(v) for q in p for v in q)
        tol = mpf("1E-9") * want[2] + mpf("1E-13") * far
        ok = defined and got is not None and all(abs(g - w) <= tol for g, w in zip(got, want))
        check(ok, "circle through three points, %s: %s, want %s" % (label, show[-1] if show else "nothing",
                                                                    [mpmath.nstr(v, 15) for v in want]))
    if len(onto) == 4 and all(len(o) == 5 for o in onto):
        unit = [fields(x) for x in onto[0][1:]]
        for (k, c), moved in zip(moves, onto[1:]):
            got = [fields(x) for x in moved[1:]]
            ok = all(g[1] == u[1] for g, u in zip(got, unit))
            for (gv, _), (uv, _), kind in zip(got, unit, "pppc"):
                want = [k * v + c for v in uv[:2]] + [k * v for v in uv[2:3]] if kind == "c" else \
                    [k * v + c for v in uv[:2]]
                ok = ok and all(abs(a - b) <= mpf("1E-9") * k + mpf("1E-14") * abs(c) for a, b in zip(gv, want))
            check(ok, "third point dragged onto the line, x%s + %s: %s, at unit size %s" % (k, c, moved[1:],
                                                                                         onto[0][1:]))
    else:
        check(False, "third point dragged onto the line: %s" % onto)
    # The 13-unit circle near 1E6 to 1E-12 of its radius.
    if shows and shows[1]:
        got = fields(shows[1][-1])[0]
        check(got and abs(got[2] - 13) <= mpf("1.3E-11"), "radius 13 near 1E6: %s" % shows[1][-1])


def refit(k):
    """The issue's drag figure at 1E-6 scaled by k."""
    def t(v):
        return typed(mpf(v) * k)[0]
    return ["addpoint %s %s" % (t("0.00000544"), t("0.00000016")), "addpoint %s %s" % (t("0.00000482"), t("0.00000129")),
            "segment #1 #2", "circle %s %s %s" % (t("0.00000529"), t("0.000001235"), t("0.00000295")),
            "circle %s %s %s" % (t("0.00000828"), t("0.000002025"), t("0.00000191")), "select #3 #6",
            "cmd intersection", "select #6 #7", "cmd intersection", "select",
            "drag #1 %s %s" % (t("0.00000462"), t("0.00000196")), "show #6"]


def refitted_circle():
    shows = run_documents([refit(mpf(1)), refit(mpf("1E6"))])
    if len(shows) == 2 and shows[0] and shows[1]:
        small, large = fields(shows[0][-1]), fields(shows[1][-1])
        ok = small[1] and large[1] and all(
            abs(s * mpf("1E6") - g) <= mpf("1E-9") * max(1, abs(g)) for s, g in zip(small[0], large[0]))
        check(ok and small[0][2] > 0, "refitted circle at 1E-6: %s, x1E6: %s" % (shows[0][-1], shows[1][-1]))


# ---- nearly parallel segments whose crossing is kept ---------------------------------------


def crossing(p, q, u, v):
    dx, dy, ex, ey = q[0] - p[0], q[1] - p[1], v[0] - u[0], v[1] - u[1]
    t = ((u[0] - p[0]) * ey - (u[1] - p[1]) * ex) / (dx * ey - dy * ex)
    return (p[0] + t * dx, p[1] + t * dy)


def parallel_drags():
    rng = random.Random(26901)
    cases = [("the issue's", ("0", "0"), ("10", "0"), ("0", "1"), ("10", "1.00001"), ("0", "0.001"))]
    for theta in ("1E-9", "1E-8", "1E-7", "1E-6", "1E-5"):
        for centre in PLACES:
            # A drag below 1E-12 of the coordinates leaves the lines as
            # they hold: near 1E6 from 1E-5 on.
            step = mpf(10) ** rng.uniform(-5 if centre == PLACES[2] else -7, 0)
            th = mpf(theta)
            a = (centre[0], centre[1])
            b = (centre[0] + 10, centre[1])
            c = (centre[0], centre[1] + 1)
            d = (centre[0] + 10, centre[1] + 1 + 10 * th)
            to = (centre[0], centre[1] + step)
            cases.append(("%s rad at %s, dragged %s" % (theta, centre[0], mpmath.nstr(step, 3)),
                          *[tuple(typed(v)[0] for v in pt) for pt in (a, b, c, d, to)]))
    docs = []
    for _, a, b, c, d, to in cases:
        docs.append(["addpoint %s %s" % a, "addpoint %s %s" % b, "addpoint %s %s" % c, "addpoint %s %s" % d,
                     "segment #1 #2", "segment #3 #4", "select #5 #8", "cmd intersection", "objects", "undopoint",
                     "show #2", "show #3", "show #4", "drag #1 %s %s" % to, "show #2", "show #3", "show #4", "show #12"])
    shows = run_documents(docs)
    for (label, a, b, c, d, to), show in zip(cases, shows):
        if len(show) != 7:
            check(False, "crossing drag, %s: %s" % (label, show))
            continue
        before, after = [fields(x)[0] for x in show[:3]], [fields(x)[0] for x in show[3:6]]
        check(before == after, "crossing drag, %s: free points moved: %s -> %s" % (label, show[:3], show[3:6]))
        p = [tuple(mpf(v) for v in pt) for pt in (to, b, c, d)]
        want = crossing(*p)
        got, defined = fields(show[6])
        # Lines known to some 16 digits cross to 3E-15 / angle of the
        # crossing's distance.
        th = abs((p[3][1] - p[2][1]) / (p[3][0] - p[2][0]) - (p[1][1] - p[0][1]) / (p[1][0] - p[0][0]))
        far = max(abs(v) for v in list(want) + list(p[0]))
        tol = max(mpf("1E-9"), mpf("3E-15") / th) * max(1, far)
        ok = defined and got and all(abs(g - w) <= tol for g, w in zip(got, want))
        check(ok, "crossing drag, %s: %s, want %s" % (label, show[6], [mpmath.nstr(v, 15) for v in want]))


def main():
    tangents()
    circles()
    refitted_circle()
    parallel_drags()


if __name__ == "__main__":
    main()
    finish()
