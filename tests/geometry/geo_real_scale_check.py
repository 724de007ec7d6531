#!/usr/bin/env python3
"""Geometry documents on real scales against closed-form models (Python's
decimal at 40 digits): conic images under rotations, reflections,
translations and dilations keep their kind and map their points, and a drag
elsewhere leaves source and image alone; Intersection makes points at the
crossings and moves nothing the user drew; small circles cross (radii
1E-30 to 1E-3, to 1E-9 of the radius); a second transformation of an image
makes a new image.

usage: geo_real_scale_check.py ORVANTIS-PROBE
"""
import os
import sys
import tempfile
from decimal import Decimal, getcontext

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, finish  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from geo_records import geodoc_results  # noqa: E402

getcontext().prec = 40
PROBE = sys.argv[1]
TMP = tempfile.mkdtemp(prefix="geo_real_scale_")
D = Decimal
# Three places: the origin, years, far out.
CENTRES = [(D(0), D(0)), (D("2024"), D("1987.5")), (D("1E6"), D("1E6"))]


def results(lines):
    return geodoc_results(PROBE, TMP, ["open G"] + lines)[1:]


def shows(r, tag):
    return [s for s in r if (" tag=%d " % tag) in s]


def handle(show):
    return show.split(" ")[0]


def field(show, name):
    return show.split(" %s=" % name)[1].split(" ")[0].strip('"')


def numbers(text):
    """The values of a probe field; UNDEF and other words as a far number,
    so that a check fails on them."""
    out = []
    for v in text.split(","):
        try:
            out.append(D(v))
        except ArithmeticError:
            out.append(D("9E99"))
    return out


def close(got, want):
    return all(abs(g - w) <= D("1E-9") * max(D(1), abs(w)) for g, w in zip(got, want)) and len(got) == len(want)


# ---- models ----------------------------------------------------------------------------


def cos_sin(theta):
    """cos and sin of a Decimal by their series (|theta| small)."""
    c, s, term, k = D(0), D(0), D(1), 0
    while abs(term) > D("1E-45"):
        if k % 4 == 0:
            c += term
        elif k % 4 == 1:
            s += term
        elif k % 4 == 2:
            c -= term
        else:
            s -= term
        k += 1
        term = term * theta / k
    return c, s


def sqrt(x):
    return x.sqrt()


class Map:
    """An affine map x' = a x + b y + e, y' = c x + d y + f, and its probe line."""

    def __init__(self, line, a, b, c, d, e, f):
        self.line, self.a, self.b, self.c, self.d, self.e, self.f = line, a, b, c, d, e, f

    def __call__(self, p):
        return (self.a * p[0] + self.b * p[1] + self.e, self.c * p[0] + self.d * p[1] + self.f)


def translation(vx, vy):
    return Map("xform translation %s %s" % (vx, vy), D(1), D(0), D(0), D(1), D(vx), D(vy))


def rotation(cx, cy, theta):
    c, s = cos_sin(D(theta))
    cx, cy = D(cx), D(cy)
    return Map("xform rotation %s %s %s" % (cx, cy, theta), c, -s, s, c, cx - c * cx + s * cy, cy - s * cx - c * cy)


def dilation(cx, cy, k):
    cx, cy, k = D(cx), D(cy), D(k)
    return Map("xform dilation %s %s %s" % (cx, cy, k), k, D(0), D(0), k, cx - k * cx, cy - k * cy)


def reflection(a, b, c):
    """In the line a x + b y + c = 0 (a unit normal)."""
    a, b, c = D(a), D(b), D(c)
    return Map("xform reflection %s %s %s" % (a, b, c), 1 - 2 * a * a, -2 * a * b, -2 * a * b, 1 - 2 * b * b,
               -2 * a * c, -2 * b * c)


def maps_near(cx, cy):
    return [translation("-3.5", "2.25"), rotation(cx + 1, cy - 2, "0.5"), dilation(cx - 1, cy, "-0.5"),
            dilation(cx, cy + 3, "3"), reflection("0.6", "0.8", -(D("0.6") * cx + D("0.8") * cy) + 5)]


# ---- 1. conic images ---------------------------------------------------------------------

# (kind, first length, second length): semi-axes, the transverse one first
# for a hyperbola; a parabola's focal distance.
CONICS = [(0, "2", "1.5"), (0, "30", "24"), (0, "250", "200"), (0, "1000", "800"), (0, "5000", "4000"),
          (0, "1E4", "7E3"), (0, "3E-6", "1E-6"), (0, "7", "7"), (1, "2000", "500"), (1, "3", "1"),
          (1, "1E-5", "3E-6"), (2, "1E-6", None), (2, "0.01", None), (2, "1", None), (2, "1E3", None)]


def typed(v):
    """v as the probe reads it: 15 significant digits."""
    return D(format(v, ".14e")) if v else D(0)


def conic_points(centre, kind, first, second):
    """p0, p1, p2 of a conic with its first axis turned by 0.3, as typed."""
    c, s = cos_sin(D("0.3"))
    a = D(first)
    p0 = centre
    p1 = (typed(centre[0] + a * c), typed(centre[1] + a * s))
    if kind == 2:
        return [p0, p1, (D(0), D(0))]
    b = D(second)
    return [p0, p1, (typed(centre[0] - b * s), typed(centre[1] + b * c))]


def text(v):
    return format(v, ".14e") if v else "0"


def conic_images():
    for centre in CENTRES:
        maps = maps_near(*centre)
        lines = ["addpoint 1 1"]
        sources = []
        for kind, first, second in CONICS:
            pts = conic_points(centre, kind, first, second)
            lines.append("conic %s %d" % (" ".join(text(v) for p in pts for v in p), kind))
            sources.append((kind, pts))
        for m in maps:
            lines.append(m.line)
        # Handles: #1 the point, then the conics, then the maps.
        first_map = 2 + len(CONICS)
        wanted = [(kind, pts) for kind, pts in sources]
        for i, (kind, pts) in enumerate(sources):
            for j, m in enumerate(maps):
                lines += ["select #%d" % (2 + i), "cmd transform #%d" % (first_map + j)]
                image = [m(p) for p in pts]
                if kind == 2:
                    image[2] = pts[2]
                wanted.append((kind, image))
        lines += ["objects", "undopoint", "drag A 2 2", "objects"]
        r = results(lines)
        at = len(lines) - 4
        n = int(r[at])
        # The newest object first.
        before = shows(r[at + 1:at + 1 + n], 2)[::-1]
        after = shows(r[at + 4 + n:], 2)[::-1]
        check(r[at + 2 + n] == "0", "drag at %s: %s" % (centre, r[at + 2 + n]))
        # A drag elsewhere leaves every conic exactly as it was.
        moved = [handle(a) for a, b in zip(before, after) if field(a, "shape") != field(b, "shape")]
        check(not moved, "conics moved by a drag elsewhere at %s: %s" % (centre, moved))
        for label, got in (("image", before), ("after a drag", after)):
            check(len(got) == len(wanted), "%s conics at %s: %d, want %d" % (label, centre, len(got), len(wanted)))
            for k, ((kind, pts), show) in enumerate(zip(wanted, got)):
                shape = numbers(field(show, "shape"))
                what = "%s %d at %s" % (label, k, centre)
                check(int(shape[6]) == kind, "%s: kind %s, want %d" % (what, shape[6], kind))
                want = [v for p in pts for v in p]
                check(close(shape[:6], want), "%s: %s, want %s" % (what, shape[:6], [str(v) for v in want]))


# ---- 2 and 3. crossings --------------------------------------------------------------------


def point_of(show):
    v = numbers(field(show, "p"))
    return (v[1], v[2])


def params_of(show):
    return numbers(field(show, "p"))[1:]


def new_points(r, old):
    """The points of the last listing whose names are not among old."""
    return [s for s in shows(r, 7) if field(s, "name") not in old]


def line_crossing(p, q, u, v):
    """Where the line p q meets the line u v."""
    dx, dy, ex, ey = q[0] - p[0], q[1] - p[1], v[0] - u[0], v[1] - u[1]
    t = ((u[0] - p[0]) * ey - (u[1] - p[1]) * ex) / (dx * ey - dy * ex)
    return (p[0] + t * dx, p[1] + t * dy)


def circle_line(c, r, p, q):
    """The two crossings of the circle with the line p q."""
    dx, dy = q[0] - p[0], q[1] - p[1]
    n = sqrt(dx * dx + dy * dy)
    dx, dy = dx / n, dy / n
    t = (c[0] - p[0]) * dx + (c[1] - p[1]) * dy
    f = (p[0] + t * dx, p[1] + t * dy)
    h = sqrt(r * r - (c[0] - f[0]) ** 2 - (c[1] - f[1]) ** 2)
    return [(f[0] + h * dx, f[1] + h * dy), (f[0] - h * dx, f[1] - h * dy)]


def circle_circle(c1, r1, c2, r2):
    dx, dy = c2[0] - c1[0], c2[1] - c1[1]
    d = sqrt(dx * dx + dy * dy)
    a = (d + (r1 * r1 - r2 * r2) / d) / 2
    h = sqrt(r1 * r1 - a * a)
    m = (c1[0] + a * dx / d, c1[1] + a * dy / d)
    return [(m[0] - h * dy / d, m[1] + h * dx / d), (m[0] + h * dy / d, m[1] - h * dx / d)]


def matched(got, wanted, what):
    """Each wanted (point, scale) among the got points, to 1E-9 scale
    max(1, |v|), and no other point."""
    check(len(got) == len(wanted), "%s: %d points, want %d" % (what, len(got), len(wanted)))
    for w, scale in wanted:
        check(any(all(abs(g - x) <= D("1E-9") * scale * max(D(1), abs(x)) for g, x in zip(p, w)) for p in got),
              "%s: no point at %s" % (what, [str(v) for v in w]))


def pt(x, y):
    return (typed(D(x)), typed(D(y)))


class Figure:
    """A document's lines, with the handles the probe will give: one for a
    point or circle, three for a segment (itself, then its two incidences)."""

    def __init__(self):
        self.lines, self.next, self.pairs, self.wanted = [], 1, [], []

    def add(self, line, handles=1):
        self.lines.append(line)
        self.next += handles
        return "#%d" % (self.next - handles)

    def point(self, p):
        return self.add("addpoint %s %s" % (text(p[0]), text(p[1])))

    def circle(self, c, r):
        return self.add("circle %s %s %s" % (text(c[0]), text(c[1]), text(r)))

    def segment(self, p, q):
        first, second = self.point(p), self.point(q)
        return self.add("segment %s %s" % (first, second), 3)

    def cross(self, first, second, points, scale=D(1)):
        self.pairs.append((first, second))
        self.wanted += [(p, scale) for p in points]

    def run(self, what):
        """Lists, intersects each pair in turn, lists again: the user's
        objects unchanged, the new points at the wanted crossings."""
        lines = self.lines + ["objects"]
        for first, second in self.pairs:
            lines += ["select %s %s" % (first, second), "cmd intersection"]
        r = results(lines + ["objects"])
        n = int(r[len(self.lines)])
        listing = r[len(self.lines) + 1:len(self.lines) + 1 + n]
        done = r[len(self.lines) + 1 + n:len(self.lines) + 1 + n + 2 * len(self.pairs)]
        check(done[1::2] == ["1"] * len(self.pairs), "%s: intersections %s" % (what, done[1::2]))
        after = r[len(self.lines) + 2 + n + 2 * len(self.pairs):]
        now = {handle(s): field(s, "p") for s in after if " p=" in s}
        for s in listing:
            if " p=" in s:
                check(now.get(handle(s)) == field(s, "p"),
                      "%s: %s moved from %s to %s" % (what, handle(s), field(s, "p"), now.get(handle(s))))
        old = [field(s, "name") for s in shows(listing, 7)]
        matched([point_of(s) for s in shows(after, 7) if field(s, "name") not in old], self.wanted, what)


def nearly_parallel():
    # Two segments 1E-3 apart at their left ends, turned against each other
    # by theta: they cross about 1E-3 / theta away.
    f = Figure()
    for centre in CENTRES:
        for theta in ["1E-3", "1E-5", "1E-7", "1E-9"]:
            c, s = cos_sin(D("0.4"))
            c2, s2 = cos_sin(D("0.4") + D(theta))
            a = pt(centre[0] - 3 * c, centre[1] - 3 * s)
            b = pt(centre[0] + 2 * c, centre[1] + 2 * s)
            p = pt(centre[0] - 3 * c + D("1E-3") * s, centre[1] - 3 * s - D("1E-3") * c)
            q = pt(p[0] + 4 * c2, p[1] + 4 * s2)
            # Lines known to some 16 digits cross to 3E-15 / theta of the
            # crossing's distance: below about 3E-6 rad that is more than 1E-9.
            scale = max(D(1), D("3E-15") / D(theta) / D("1E-9"))
            f.cross(f.segment(a, b), f.segment(p, q), [line_crossing(a, b, p, q)], scale)
    f.run("nearly parallel segments")


def circles_and_segments():
    # The segment crosses the first circle, then the two circles cross: the
    # second crossing reads the circle the first left.
    f = Figure()
    for cx, cy in CENTRES:
        a, b = pt(cx + D("0.14"), cy - D("0.25")), pt(cx + D("2.25"), cy - D("1.65"))
        c1, r1 = pt(cx + D("2.065"), cy - D("1.82")), D("1.51")
        c2, r2 = pt(cx + D("1.055"), cy - D("1.11")), D("2.43")
        segment, first, second = f.segment(a, b), f.circle(c1, r1), f.circle(c2, r2)
        f.cross(segment, first, circle_line(c1, r1, a, b))
        f.cross(first, second, circle_circle(c1, r1, c2, r2))
    f.run("segments and circles")


def small_circles():
    f = Figure()
    for radius in ["1E-30", "1E-12", "1E-9", "1E-7", "1E-6", "2E-6", "1E-5", "1E-3"]:
        r = D(radius)
        for turn in ["0", "0.7", "2.1"]:
            c, s = cos_sin(D(turn))
            c1 = pt(r / 3, -r / 7)
            c2 = pt(c1[0] + r * c, c1[1] + r * s)
            first = f.circle(c1, r)
            # To 1E-9 of the radius.
            f.cross(first, f.circle(c2, r), circle_circle(c1, r, c2, r), r)
            if r < D("1E-9"):
                continue  # a line through two points under 1E-10 apart is not held
            # A segment through the first circle, half a radius off its centre.
            a = pt(c1[0] - 2 * r * c - r * s / 2, c1[1] - 2 * r * s + r * c / 2)
            b = pt(c1[0] + 2 * r * c - r * s / 2, c1[1] + 2 * r * s + r * c / 2)
            f.cross(first, f.segment(a, b), circle_line(c1, r, a, b), r)
    f.run("small circles")


# ---- 4. images of images -----------------------------------------------------------------


def images_of_images():
    for m in maps_near(D(0), D(0)):
        a = (D(1), D(2))
        lines = ["addpoint 1 2", m.line, "select #1", "cmd transform #2", "display", "select #3", "cmd transform #2",
                 "display", "addpoint 0 0", "segment #3 #5", "select #6", "cmd transform #2", "objects"]
        r = results(lines)
        check(r[4].split(" ") == ["#1", "#3"] and r[7].split(" ") == ["#1", "#3", "#4"],
              "%s: display %s then %s" % (m.line, r[4], r[7]))
        points = {field(s, "name"): point_of(s) for s in shows(r[13:], 7)}
        for name, want in (("A'", m(a)), ("A''", m(m(a))), ("B'", m((D(0), D(0))))):
            check(name in points and close(points[name], want),
                  "%s: %s at %s, want %s" % (m.line, name, points.get(name), want))
        # The segment A' B's image runs from A'' to B'.
        images = [s for s in shows(r[13:], 10) if handle(s) != "#6"]
        check(len(images) == 1, "%s: segment images %s" % (m.line, images))
        if images and "A''" in points and "B'" in points:
            l = params_of(images[0])
            for name in ("A''", "B'"):
                x, y = points[name]
                check(abs(l[0] * x + l[1] * y + l[2]) <= D("1E-12"), "%s: the image misses %s" % (m.line, name))


def main():
    conic_images()
    nearly_parallel()
    circles_and_segments()
    small_circles()
    images_of_images()


if __name__ == "__main__":
    main()
    finish()
