#!/usr/bin/env python3
"""Circle crossings, common tangents, equation texts and the tests against
rectangles from outside, in
one `orvantis-probe geo` run: the edge cases exactly, then 500 random pairs of
crossing circles: both signs of geo_circle_circle_point lie on both circles
within 1E-10, s = +1 on the left of C1 -> C2.

usage: geo_circles_check.py ORVANTIS-PROBE"""
import os
import random
import sys
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

EXACT = [
    ("geo_circle_circle_point 0,0 5 8,0 5 1 0,0", "(4E0,3E0) flag=0"),
    ("geo_circle_circle_point 0,0 5 8,0 5 -1 0,0", "(4E0,-3E0) flag=0"),
    ("geo_circle_circle_point 0,0 2 3,0 1 1 0,0", "(2E0,0) flag=0"),
    ("geo_circle_circle_point 0,0 2 3,0 1 -1 0,0", "(2E0,0) flag=0"),
    ("geo_circle_circle_point 0,0 3 1,0 2 1 0,0", "(3E0,0) flag=0"),
    ("geo_circle_circle_point 1,0 2 0,0 3 1 0,0", "(3E0,0) flag=0"),
    ("geo_circle_circle_point 0,0 1 5,0 1 1 0,0", "(0,0) flag=-1"),
    ("geo_circle_circle_point 0,0 1 0,0 2 1 0,5", "(0,1E0) flag=-1"),
    ("geo_circle_circle_point 0,0 1 0,0 1 1 0,5", "(0,1E0) flag=0"),
    # small circles: the tests scale with the radii
    ("geo_circle_circle_point 0,0 2E-6 2E-6,0 2E-6 1 0,0", "(1E-6,1.73205080756888E-6) flag=0"),
    ("geo_circle_circle_point 0,0 1E-7 1E-7,0 1E-7 -1 0,0", "(5E-8,-8.66025403784439E-8) flag=0"),
    ("geo_circle_circle_point 0,0 1E-6 1.99999999999999E-6,0 1E-6 1 0,0", "(1E-6,0) flag=0"),
    ("geo_circle_circle_point 0,0 3E-7 1E-7,0 2E-7 1 0,0", "(3E-7,0) flag=0"),
    ("geo_circle_circle_point 0,0 1E-7 0,0 2E-7 1 0,5", "(0,1E-7) flag=-1"),
    ("geo_circle_circle_point 0,0 1E-6 3E-6,0 1E-6 1 0,0", "(0,0) flag=-1"),
    # down to the smallest the numbers square: centres under 1E-10 apart,
    # crossings under the root's floor
    ("geo_circle_circle_point 0,0 1E-9 1E-9,0 1E-9 1 0,0", "(5E-10,8.66025403784439E-10) flag=0"),
    ("geo_circle_circle_point 0,0 1E-9 1E-9,0 1E-9 -1 0,0", "(5E-10,-8.66025403784439E-10) flag=0"),
    ("geo_circle_circle_point 0,0 5E-12 0,6E-12 5E-12 1 0,0", "(-4E-12,3E-12) flag=0"),
    ("geo_circle_circle_point 0,0 1E-12 2E-12,0 1E-12 1 0,0", "(1E-12,0) flag=0"),
    ("geo_circle_circle_point 0,0 1E-12 0,1E-12 2E-12 1 0,0", "(0,-1E-12) flag=0"),
    ("geo_circle_circle_point 0,0 1E-12 3E-12,0 1E-12 1 0,0", "(0,0) flag=-1"),
    ("geo_circle_circle_point 0,0 1E-40 1E-40,0 1E-40 1 0,0", "(5E-41,8.66025403784439E-41) flag=0"),
    ("geo_circle_line_point 0,0 1E-9 0,1,-5E-10 1", "(-8.66025403784439E-10,5E-10) flag=0"),
    ("geo_circle_line_point 0,0 1E-30 0,1,-5E-31 -1", "(8.66025403784439E-31,5E-31) flag=0"),
    ("geo_circle_line_point 0,0 1E-9 0,1,-1.1E-9 1", "(0,1.1E-9) flag=-1"),
    ("geo_circle_line_point 0,0 1E-6 0,1,-5E-7 1", "(-8.66025403784439E-7,5E-7) flag=0"),
    ("geo_circle_line_point 0,0 1E-6 0,1,-1.1E-6 1", "(0,1.1E-6) flag=-1"),
    # touching on the side the normal faces away from
    ("geo_circle_line_point 0,0 5 0,-1,-5.00000000000001 1", "(0,-5.00000000000001E0) flag=0"),
    ("geo_circle_line_point 0,0 5 0,1,-3 1", "(-4E0,3E0) flag=0"),
    ("geo_circle_line_point 0,0 5 0,1,-3 -1", "(4E0,3E0) flag=0"),
    ("geo_circle_line_point 0,0 5 0,1,-6 1", "(0,6E0) flag=-1"),
    ("geo_circle_line_point 0,0 5 0,1,-5 1", "(0,5E0) flag=0"),
    ("geo_circle_line_point 0,0 5 0,1,5 1", "(0,-5E0) flag=0"),
    ("geo_circle_offset_line_point 0,0 5 0,1,0 3 1", "(-4E0,3E0) flag=0"),
    ("geo_offset_lines_point 1,0,0 1 0,1,0 2 0,0", "(1E0,2E0) flag=0"),
    ("geo_offset_lines_point 1,0,0 1 1,0,-5 2 0,0", "(1E0,0) flag=1"),
    ("geo_common_tangent 0,0 1 4,0 1 0 1,0,0", "(0,1E0,1E0) flag=0"),
    ("geo_common_tangent 0,0 1 4,0 1 1 1,0,0", "(0,-1E0,1E0) flag=0"),
    ("geo_common_tangent 0,0 0 4,0 0 0 1,0,0", "(0,1E0,0) flag=0"),
    ("geo_common_tangent 0,0 0 4,0 0 1 1,0,0", "(0,-1E0,0) flag=0"),
    ("geo_common_tangent 0,0 1 0.5,0 3 0 1,0,0", "(1E0,0,0) flag=1"),
    ("geo_common_tangent 0,0 1 0,0 2 0 1,0,0", "(1E0,0,0) flag=1"),
    # equation texts
    ("geo_line_equation_text 2,0,6", '"X={87}3"'),
    ("geo_line_equation_text -2,1,-3", '"Y=2X{89}3"'),
    ("geo_line_equation_text 1,1,0", '"Y={87}X"'),
    ("geo_line_equation_text -1,1,1", '"Y=X{99}1"'),
    ("geo_line_equation_text 0,1,-3", '"Y=3"'),
    ("geo_line_equation_text -1.00000000000001,1,0", '"Y=X"'),
    ("geo_circle_equation_text 1,-2,3", '"X{E5}{C2}{89}Y{E5}{C2}{99}2X{89}4Y{99}4=0"'),
    ("geo_circle_equation_text 2E-11,0,1", '"X{E5}{C2}{89}Y{E5}{C2}{99}1=0"'),
    ('geo_text_append_term -1 "Y" 0', '"{99}Y" first=0'),
    ('geo_text_append_term -2.5 "" 0', '"{99}2.5" first=0'),
    ('geo_text_append_term 2 "X" 1', '"2X" first=0'),
    ('geo_text_append_term 0 "X" 1', '"" first=1'),
    # cut at the capacity, never inside a two-byte character
    ("geo_circle_equation_text 1,-2,3 12", '"X{E5}{C2}{89}Y{E5}{C2}{99}2X{89}"'),
    ("geo_circle_equation_text 1,-2,3 3", '"X"'),
    ('geo_text_append_term -2 "XY" 0 "AB" 5', '"AB{99}2" first=0'),
    # segments, lines and circles against rectangles
    ("geo_dist_point_segment -1,0 1,0 0,5", "5E0"),
    ("geo_dist_point_segment -1,0 1,0 3,0", "2E0"),
    ("geo_dist_point_segment 1,1 1,1 4,5", "5E0"),
    ("geo_segment_intersect 0,0 2,2 0,2 2,0", "1"),
    ("geo_segment_intersect 0,0 2,0 2,0 2,5", "2"),
    ("geo_segment_intersect 0,0 2,0 3,0 5,0", "0"),
    ("geo_segment_intersect 0,0 4,0 1,0 2,0", "1"),
    ("geo_segment_meets_rect 0,0 0.5,0.5 -1,1,1,-1", "1"),
    ("geo_segment_meets_rect -5,0 5,0 -1,1,1,-1", "1"),
    ("geo_segment_meets_rect -5,3 5,3 -1,1,1,-1", "0"),
    ("geo_line_meets_rect 1,0,0 -1,1,1,-1", "1"),
    ("geo_line_meets_rect 1,0,-5 -1,1,1,-1", "0"),
    ("geo_line_meets_rect 1,0,-1 -1,1,1,-1", "1"),
    ("geo_circle_meets_rect -10,10,10,-10 0,0,0.5", "1"),
    ("geo_circle_meets_rect -10,10,10,-10 0,0,100", "0"),
    ("geo_circle_meets_rect -10,10,10,-10 11,0,1", "1"),
    ("geo_circle_meets_rect -10,10,10,-10 12,0,1", "0"),
    ("geo_pt_on_segment 1,0 0,0 2,0", "1"),
    ("geo_pt_on_segment 1,1 0,0 2,0", "0"),
    ("geo_pt_nearer_than_line 0,0 1,0 0,1,-2", "1"),
    ("geo_pt_nearer_than_line 0,0 3,0 0,1,-2", "0"),
]


def numbers_of(text):
    return [Fraction(t) for t in text.split(" ")[0].strip("()").split(",")]


def main():
    probe = sys.argv[1]
    rng = random.Random(139)
    calls = [c for c, _ in EXACT]
    pairs = []
    for _ in range(500):
        # Two circles that cross: centres apart, radii that leave room.
        c1 = (rng.uniform(-50, 50), rng.uniform(-50, 50))
        c2 = (c1[0] + rng.uniform(-20, 20), c1[1] + rng.uniform(-20, 20))
        d = ((c2[0] - c1[0]) ** 2 + (c2[1] - c1[1]) ** 2) ** 0.5
        if d < 0.5:
            continue
        r1 = rng.uniform(0.6 * d, 1.4 * d)
        lo, hi = abs(d - r1) * 1.05 + 0.01, (d + r1) * 0.95
        r2 = rng.uniform(lo, hi)
        texts = ["%.6f" % v for v in (c1[0], c1[1], r1, c2[0], c2[1], r2)]
        pairs.append([Fraction(t) for t in texts])
        for s in (1, -1):
            calls.append("geo_circle_circle_point %s,%s %s %s,%s %s %d 0,0" % tuple(texts + [s]))
    r = run([probe, "geo", "-"], input="\n".join(calls) + "\n", text=True, timeout=120)
    check(r.returncode == 0, "geo exited %d: %s" % (r.returncode, r.stderr))
    answers = [l.split(" -> ", 1)[1] for l in r.stdout.splitlines()]
    check(len(answers) == len(calls), "%d answers for %d calls" % (len(answers), len(calls)))
    for (call, want), got in zip(EXACT, answers):
        check(got == want, "%s: %s, want %s" % (call, got, want))
    tol = Fraction(1, 10**10)
    for k, (x1, y1, r1, x2, y2, r2) in enumerate(pairs):
        for j, s in enumerate((1, -1)):
            got = answers[len(EXACT) + 2 * k + j]
            check(got.endswith("flag=0"), "crossing %d: %s" % (k, got))
            px, py = numbers_of(got)
            on1 = abs(((px - x1) ** 2 + (py - y1) ** 2) - r1 * r1) <= tol * 2 * r1
            on2 = abs(((px - x2) ** 2 + (py - y2) ** 2) - r2 * r2) <= tol * 2 * r2
            check(on1 and on2, "crossing %d s=%d: %s not on both circles" % (k, s, got))
            cross = (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1)
            check(cross * s > 0, "crossing %d s=%d: %s on the wrong side" % (k, s, got))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
