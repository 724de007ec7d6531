"""Plane figures as the Geometry checks model them, exactly to mpmath's
working precision: a circle through three points, the crossing of two
lines through two points each."""
import mpmath


def circumcircle(p, q, r):
    """(centre x, centre y, radius) of the circle through p, q and r."""
    ax, ay = q[0] - p[0], q[1] - p[1]
    bx, by = r[0] - p[0], r[1] - p[1]
    d = 2 * (ax * by - ay * bx)
    ux = (by * (ax * ax + ay * ay) - ay * (bx * bx + by * by)) / d
    uy = (ax * (bx * bx + by * by) - bx * (ax * ax + ay * ay)) / d
    return (p[0] + ux, p[1] + uy, mpmath.sqrt(ux * ux + uy * uy))


def crossing(a, b, c, d):
    """The crossing of the lines AB and CD."""
    r = (b[0] - a[0], b[1] - a[1])
    s = (d[0] - c[0], d[1] - c[1])
    t = ((c[0] - a[0]) * s[1] - (c[1] - a[1]) * s[0]) / (r[0] * s[1] - r[1] * s[0])
    return a[0] + t * r[0], a[1] + t * r[1]
