#!/usr/bin/env python3
"""Cubic and Quart curves on x far from 0 (years, 1E4-1E6) through `scene
sgraph`: the trace at the centre leaves in Y the fit's own value (exact
least squares in fractions), and the drawn curve is a line, not strokes of
cancellation noise.

usage: check_sgraph_poly_centre.py ORVANTIS-PROBE PART (0-4: one fit a test)
"""
import os
import sys
import tempfile
from fractions import Fraction as Q

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import orvcheck  # noqa: E402
from orvcheck import check, failures, png_rgb_rows, stored_real  # noqa: E402

PROBE, PART = sys.argv[1], sys.argv[2]
TMP = tempfile.mkdtemp(prefix="orv_sgpoly_")

Y = [5, 7, 8, 12, 13, 17, 18, 23]
BLUE = (0, 0, 248)
GRAPH_ROWS = range(20, 190)
# From the graph of StatGraph1: CALC, then the kind's key, then DRAW.
KEYS = {3: "F1 F5 F6", 4: "F1 F6 F1 F6"}
# (degree, x from base + 1 to base + 8)
CASES = ((4, 2000), (4, 10**4), (4, 10**5), (3, 2000), (3, 10**6))


def fit_at(xs, ys, degree, at):
    """The least-squares polynomial's value at `at`, exact (on x less its
    first value, which leaves the fit the same)."""
    u = [x - xs[0] for x in xs]
    side = degree + 1
    m = [[sum(v ** (i + j) for v in u) for j in range(side)] + [sum(w * v ** i for v, w in zip(u, ys))]
         for i in range(side)]
    for c in range(side):
        p = next(r for r in range(c, side) if m[r][c])
        m[c], m[p] = m[p], m[c]
        for r in range(side):
            if r != c and m[r][c]:
                f = m[r][c] / m[c][c]
                m[r] = [a - f * b for a, b in zip(m[r], m[c])]
    coef = [m[i][side] / m[i][i] for i in range(side)]
    return sum(k * (at - xs[0]) ** i for i, k in enumerate(coef))


def run(name, xs, keys, shot=False):
    docs = os.path.join(TMP, name + "_docs")
    os.makedirs(docs, exist_ok=True)
    image = os.path.join(TMP, name + ".png")
    cmd = [PROBE, "scene", "sgraph", "5", "--lang", "0", "--list", "1=" + ",".join(str(x) for x in xs),
           "--list", "2=" + ",".join(str(v) for v in Y), "--keys", keys, "--documents", docs, "--clock", "virtual",
           "--timeout", "60"] + (["--shot", image] if shot else [])
    r = orvcheck.run(cmd, text=True)
    check(r.returncode == 0, name + ": ran: " + r.stderr[-300:])
    return r.stdout, image


def letter(out, name):
    for line in out.splitlines():
        if line.startswith("letter %s value=" % name):
            return stored_real(line.split("=", 1)[1][:24])
    return None


def main():
    for degree, base in CASES[int(PART):int(PART) + 1]:
        xs = [base + k for k in range(1, 9)]
        name = "deg%d_%d" % (degree, base)
        out, _ = run(name + "_trace", xs, KEYS[degree] + " SHIFT F1 EXIT EXIT EXIT EXIT")
        x, y = letter(out, "X"), letter(out, "Y")
        check(x is not None and y is not None, name + ": X and Y left: " + out[-200:])
        if x is None or y is None:
            continue
        want = fit_at(xs, Y, degree, Q(x))
        check(abs(Q(y) - want) <= Q(1, 10**9), "%s: Y %s at X %s, the fit %s" % (name, y, x, float(want)))
        _, image = run(name + "_draw", xs, KEYS[degree], shot=True)
        rows = png_rgb_rows(image) if os.path.exists(image) else []
        check(bool(rows), name + ": a shot")
        if not rows:
            continue
        counts = [sum(rows[r][c] == BLUE for r in GRAPH_ROWS) for c in range(len(rows[0]))]
        drawn = sum(1 for n in counts if n)
        check(drawn >= 300, "%s: the curve in %d columns" % (name, drawn))
        check(max(counts) <= 24, "%s: a column of %d curve dots" % (name, max(counts)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
