#!/usr/bin/env python3
"""The Geometry linear-algebra kit from outside, in one `orvantis-probe geo`
run: quadratic roots, the 3 x 3 solver, the linear-plus-quadric solver
(pivoting, the choice of held unknowns and the parameter, ties, the replay
of column exchanges) and the range operations. Irrational results are
compared with Python's math within 2 units of the 15th digit; solutions
must satisfy their equations within 1E-13.

usage: geo_linalg_check.py ORVANTIS-PROBE"""
import math
import os
import re
import sys
from decimal import Decimal

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

UNIT_CIRCLE = "1,0,0;0,1,0;0,0,-1"
UNIT_SPHERE = "1,0,0,0;0,1,0,0;0,0,1,0;0,0,0,-1"

# (call, the exact line after "->")
EXACT = [
    ("geo_quadratic_roots 1 -3 2", "2 r1=2E0 r2=1E0"),
    ("geo_quadratic_roots -1 0 1", "2 r1=-1E0 r2=1E0"),
    ("geo_quadratic_roots 1 2 1", "1 r1=-1E0 r2=UNDEF"),
    ("geo_quadratic_roots 1 0 1", "0 r1=UNDEF r2=UNDEF"),
    ("geo_quadratic_roots 1 0 2.4E-11", "0 r1=UNDEF r2=UNDEF"),
    ("geo_quadratic_roots 1 0 -2.5E-11", "2 r1=5E-6 r2=-5E-6"),
    ("geo_quadratic_roots 1E-10 1 -1", "1 r1=1E0 r2=1E0"),
    # Nearly 0 = c: no root; 0 = 0 keeps the one root 0.
    ("geo_quadratic_roots 0 0 1", "0 r1=UNDEF r2=UNDEF"),
    ("geo_quadratic_roots 0 0 1E-11", "1 r1=0 r2=0"),
    # A discriminant just below zero (within |b| x 1E-10) is a tangent.
    ("geo_quadratic_roots 1 1000 250000.00000001", "1 r1=-5E2 r2=UNDEF"),
    # A discriminant is zero at the size of its terms, not below 1E-10:
    # roots 2E-12 apart are two.
    ("geo_quadratic_roots 1 0 -4E-24", "2 r1=2E-12 r2=-2E-12"),
    ("geo_lin3_solve 2,1,1;1,3,2;1,0,0 4,5,6", "0 x=(6E0,1.5E1,-2.3E1) flag=0"),
    ("geo_lin3_solve 1,2,3;2,4,6;1,1,1 1,2,3", "0 x=(5E0,-2E0,0) flag=0"),
    # The same matrix with 0 = 0.5 left after elimination: no solution.
    ("geo_lin3_solve 1,2,3;2,4,6;1,1,1 1,3,3", "1 x=(UNDEF,UNDEF,UNDEF) flag=1"),
    ("geo_lin3_solve 1E-31,2,3;-1E-31,4,6;0,1,1 1,3,3", "1 x=(UNDEF,UNDEF,UNDEF) flag=1"),
    ("geo_linquad_solve 2 0 1,0 1 %s 0,0" % UNIT_CIRCLE, "1 s1=(1E0,0) s2=(1E0,1E0) flag=0"),
    ("geo_linquad_solve 2 0 1,0 1.0000001 %s 0,0" % UNIT_CIRCLE, "0 s1=(1.0000001E0,1E0) s2=(1.0000001E0,1E0) flag=0"),
    ("geo_linquad_solve 2 0 1,0 2 %s 0,0" % UNIT_CIRCLE, "0 s1=(2E0,1E0) s2=(2E0,1E0) flag=0"),
    ("geo_linquad_solve 2 0 0,0 0.5 %s 0,0" % UNIT_CIRCLE, "0 s1=(UNDEF,1E0) s2=(UNDEF,1E0) flag=1"),
    ("geo_linquad_solve 3 1 1E-11,1E-11,1E-11 0.5 %s 0.1,0.3,0.2" % UNIT_SPHERE,
     "0 s1=(UNDEF,1E0,1E0) s2=(UNDEF,1E0,1E0) flag=1"),
    ("geo_range_scale 2 0,10", "(-5E0,1.5E1)"),
    ("geo_range_scale -1 0,10", "(1E1,0)"),
    ("geo_range_scale 0.5 2,4", "(2.5E0,3.5E0)"),
    ("geo_range_intersect 0,10 5,20", "(5E0,1E1)"),
    ("geo_range_intersect 0,1 2,3", "(2E0,2E0)"),
    ("geo_range_usable 0,1E-11", "0"),
    ("geo_range_usable 0,1E-10", "1"),
    ("geo_range_usable -9999999,9999999", "1"),
    ("geo_range_usable 0,10000000", "0"),
    ("geo_range_usable 1,0", "0"),
    ("geo_range_usable -inf,0", "0"),
]

# Solutions checked by value: (call, count, [(s1), (s2)] as floats or None).
SQ = math.sqrt(0.75)
SOLVED = [
    ("geo_linquad_solve 2 0 1,0 0.5 %s 0,0" % UNIT_CIRCLE, 2, [(0.5, SQ), (0.5, -SQ)]),
    # The parameter is x here: the column exchange is replayed into (x, y).
    ("geo_linquad_solve 2 0 0,1 0.5 %s 0,0" % UNIT_CIRCLE, 2, [(SQ, 0.5), (-SQ, 0.5)]),
    ("geo_linquad_solve 2 0 1,0 0.99999999999 %s 0,0" % UNIT_CIRCLE, 1, [(0.99999999999, 0.0), None]),
    # No equations: y and z held, x from the sphere.
    ("geo_linquad_solve 3 2 - - %s 0.1,0.3,0.2" % UNIT_SPHERE, 2,
     [(math.sqrt(0.87), 0.3, 0.2), (-math.sqrt(0.87), 0.3, 0.2)]),
    ("geo_linquad_circle 1,0,0;0,0,1 0.5,7 0,0,9 1", 2, [(0.5, SQ, 7.0), (0.5, -SQ, 7.0)]),
    # The unit circle's problems scaled by 1E-6 and 1E6: the same solutions
    # scaled (the quadratic's numbers are 1E-12 and 1E12 then).
    ("geo_linquad_solve 2 0 1,0 0.0000005 1,0,0;0,1,0;0,0,-1E-12 0,0", 2, [(5e-7, SQ * 1e-6), (5e-7, -SQ * 1e-6)]),
    ("geo_linquad_solve 2 0 1,0 500000 1,0,0;0,1,0;0,0,-1E12 0,0", 2, [(5e5, SQ * 1e6), (5e5, -SQ * 1e6)]),
    ("geo_linquad_circle 1E-6,0,0;0,0,1 5E-13,7E-6 0,0,9 1E-6", 2,
     [(5e-7, SQ * 1e-6, 7e-6), (5e-7, -SQ * 1e-6, 7e-6)]),
    ("geo_linquad_cone 1,0,0;0,0,1 0,1 0,0,0 1", 2, [(0.0, math.sqrt(2.0), 1.0), (0.0, -math.sqrt(2.0), 1.0)]),
]

NUM = r"([-0-9.E]+|UNDEF)"


def number(text):
    return Decimal(text) if text != "UNDEF" else None


def vector(line, label):
    m = re.search(label + r"=\(([^)]*)\)", line)
    return [number(t) for t in m.group(1).split(",")] if m else None


def close(got, want):
    if got is None:
        return False
    if want == 0:
        return abs(got) < Decimal("1E-14")
    return abs(float(got) - want) <= 2 * 10 ** (math.floor(math.log10(abs(want))) - 14)


def main():
    probe = sys.argv[1]
    tied = "geo_linquad_solve 3 1 %s 0.5 %s 0.1,0.3,0.2"
    calls = ([c for c, _ in EXACT] + [c for c, _, _ in SOLVED] +
             [tied % ("1,2,3", UNIT_SPHERE), tied % ("1,1,1", UNIT_SPHERE)])
    r = run([probe, "geo", "-"], input="\n".join(calls) + "\n", text=True)
    check(r.returncode == 0, "geo exited %d: %s" % (r.returncode, r.stderr))
    lines = r.stdout.splitlines()
    check(len(lines) == len(calls), "%d lines for %d calls" % (len(lines), len(calls)))
    for (call, want), line in zip(EXACT, lines):
        check(line.split(" -> ", 1)[-1] == want, "%s: %r, expected %r" % (call, line, want))
    for (call, count, sols), line in zip(SOLVED, lines[len(EXACT):]):
        check(line.split(" -> ")[1].startswith("%d " % count), "%s: %r, expected count %d" % (call, line, count))
        for label, want in zip(("s1", "s2"), sols):
            got = vector(line, label)
            if want is not None:
                check(got is not None and all(close(g, w) for g, w in zip(got, want)),
                      "%s: %s=%s, expected %s" % (call, label, got, want))

    # x + 2y + 3z = 0.5 on the sphere: x has the smallest coefficient and is
    # held; with equal coefficients the later column, z, is held.
    for (coeffs, held), line in zip((((1, 2, 3), 0), ((1, 1, 1), 2)), lines[-2:]):
        check(line.split(" -> ")[1].startswith("2 "), "x+2y+3z: %r" % line)
        for label in ("s1", "s2"):
            s = vector(line, label)
            if s is None or None in s:
                check(False, "%r: no %s" % (line, label))
                continue
            check(s[held] == Decimal(("0.1", "0.3", "0.2")[held]), "%s: %s held %r" % (line, label, s[held]))
            plane = sum(Decimal(c) * v for c, v in zip(coeffs, s)) - Decimal("0.5")
            sphere = sum(v * v for v in s) - 1
            check(abs(plane) < Decimal("1E-13") and abs(sphere) < Decimal("1E-13"),
                  "%s: %s off by %s, %s" % (line, label, plane, sphere))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
