#!/usr/bin/env python3
"""The Geometry kernel from outside, in one `orvantis-probe geo` run: the
edge cases of points, lines, distances, rectangles, transforms and
constructions exactly, then 1,000 random cases each of lines through two
points and their sides, rotations and dilations with their inverses,
direction angles and crossing lines against Python, within 1E-12 relative
(1E-13 absolute near zero).

usage: geo_kernel_check.py ORVANTIS-PROBE"""
import math
import os
import random
import sys
import tempfile
from fractions import Fraction

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from orvcheck import check, failures, run  # noqa: E402

S2 = "7.07106781186545E-1"
# (call, the exact line after "->")
EXACT = [
    # points, vectors and lines
    ("geo_num_is_zero 9.99999999999999E-11", "1"),
    ("geo_num_is_zero 1E-10", "0"),
    ("geo_num_is_zero -5E-11", "1"),
    ("geo_num_is_zero +inf", "0"),
    ("geo_num_sign_tol 2E-10", "1"),
    ("geo_num_sign_tol -inf", "-1"),
    ("geo_num_sign_tol undef", "0"),
    ("geo_pt_unit 0,0", "(1E0,0)"),
    ("geo_pt_unit 1E-10,0", "(1E0,0)"),
    ("geo_pt_unit 3,4", "(6E-1,8E-1)"),
    ("geo_pt_unit_normal 1,0", "(0,1E0)"),
    # lengths below the root's floor (squares under 1E-15) are not 0
    ("geo_pt_length 3,4", "5E0"),
    ("geo_pt_length 3E-9,4E-9", "5E-9"),
    ("geo_pt_length -3E-60,4E-60", "5E-60"),
    ("geo_pt_length 0,0", "0"),
    ("geo_pt_distance 0,0 1E-20,0", "1E-20"),
    ("geo_line_through_points 0,0 1,0 1,0,0", "(0,1E0,0)"),
    ("geo_line_side 0,1 0,0 1,0", "1"),
    ("geo_line_side 0,-1 0,0 1,0", "-1"),
    ("geo_line_side 5,0 0,0 1,0", "1"),
    ("geo_line_through_points 2,3 2,3 1,0,0", "(1E0,0,-2E0)"),
    ("geo_line_through_points_oriented 0,0 1,0 1,0,0 1", "(0,1E0,0)"),
    ("geo_line_through_points_oriented 0,0 1,0 1,0,0 0", "(0,-1E0,0)"),
    ("geo_line_intersect 0,1,0 1,0,-1 5,7", "(1E0,0) flag=0"),
    ("geo_line_intersect 0,1,0 0,1,-1 5,7", "(5E0,0) flag=1"),
    ("geo_line_intersect 0,1,0 0,-1,0 5,7", "(5E0,0) flag=0"),
    ("geo_line_intersect 1,0,0 1,9.9E-7,-1 0,0", "(0,0) flag=1"),
    ("geo_line_intersect 1,0,0 1,1E-6,-1 0,0", "(0,1E6) flag=0"),
    ("geo_pt_equal 0.1,0.2 0.1,0.2000000000001", "0"),
    ("geo_pt_equal 0.1,0.2 0.1,0.2", "1"),
    ("geo_line_origin_foot 0,1,-3", "(0,3E0)"),
    # distances and angles
    ("geo_vec_angle 0,1", "1.5707963267949E0"),
    ("geo_vec_angle 0,-1", "4.71238898038468E0"),
    ("geo_vec_angle -1,0", "3.1415926535898E0"),
    ("geo_vec_angle 1,-1E-12", "0"),
    ("geo_vec_angle 1,-1E-9", "6.28318530617958E0"),
    ("geo_vec_angle 0,0", "ERR3"),
    ("geo_vec_angle +inf,1", "0"),
    ("geo_angle_between 1,0 0,1", "1.5707963267949E0"),
    ("geo_angle_between 0,1 1,0", "4.71238898038468E0"),
    ("geo_angle_between 2,3 2,3", "0"),
    ("geo_line_eval 5,3 0,1,-2", "1E0"),
    ("geo_dist_point_circle 0,0 0,0,3", "3E0"),
    ("geo_dist_point_circle 3,0 0,0,3", "0"),
    ("geo_dist_circle_line 0,0,1 1,0,-3", "2E0"),
    ("geo_dist_circle_line 0,0,1 1,0,-0.5", "-5E-1"),
    ("geo_dist_line_line 0,1,0 0,1,-2", "-2E0"),
    ("geo_dist_line_line 0,1,0 1,0,0", "0"),
    ("geo_dist_circle_circle 0,0,1 5,0,1", "3E0"),
    ("geo_dist_circle_circle 0,0,1 0,0,5", "4E0"),
    ("geo_dist_circle_circle 0,0,2 3,0,2", "-1E0"),
    # world rectangles
    ("geo_rect_from_points 3,1 -2,5", "[-2E0,3E0,5E0,1E0 valid=1]"),
    ("geo_rect_from_points 3,1 3,1", "[3E0,3E0,1E0,1E0 valid=1]"),
    ("geo_rect_from_points undef,1 2,undef", "[UNDEF,2E0,1E0,UNDEF valid=1]"),
    ("geo_rect_add_point 0,0,0,0,0 2,3", "[2E0,2E0,3E0,3E0 valid=1]"),
    ("geo_rect_add_point 0,4,4,0 1,1", "[0,4E0,4E0,0 valid=1]"),
    ("geo_rect_add_point 0,4,4,0 undef,9", "[0,4E0,9E0,0 valid=1]"),
    ("geo_rect_union 0,1,1,0 5,6,7,8,0", "[0,1E0,1E0,0 valid=1]"),
    ("geo_rect_union 0,0,0,0,0 5,6,7,2", "[5E0,6E0,7E0,2E0 valid=1]"),
    ("geo_rect_contains -1,1,1,-1 -1,1", "1"),
    ("geo_rect_contains -1,1,1,-1 -1.000000000001,0", "0"),
    ("geo_rect_contains -1,1,1,-1 undef,0", "1"),
    ("geo_rect_contains -1,1,1,-1,0 0,0", "1"),
    ("geo_rect_contains2 -1,1,1,-1 0,+inf", "0"),
    ("geo_rects_meet 0,1,1,0 1,2,1,0", "1"),
    ("geo_rects_meet 0,1,1,0 1.00000000005,2,1,0", "1"),
    ("geo_rects_meet 0,1,1,0 1.0000000002,2,1,0", "0"),
    ("geo_rect_ensure_extent 2,2,5,5", "[2E0,2.1E0,5.1E0,5E0 valid=1]"),
    ("geo_rect_ensure_extent 2,3,6,5", "[2E0,3E0,6E0,5E0 valid=1]"),
    ("geo_line_clip_to_rect -10,10,10,-10 0,1,-1 1", "1 p=(-1E1,1E0) q=(1E1,1E0)"),
    # the tie |a| = |b| takes the left and right edges
    ("geo_line_clip_to_rect -10,10,10,-10 1,1,-5 1", "1 p=(-5E0,1E1) q=(1E1,-5E0)"),
    ("geo_line_clip_to_rect -10,10,10,-10 1,1,-5 0", "1 p=(-1E1,1.5E1) q=(1E1,-5E0)"),
    ("geo_line_clip_to_rect -10,10,10,-10 1,0.5,-5 0", "1 p=(0,1E1) q=(1E1,-1E1)"),
    ("geo_line_clip_to_rect -10,10,10,-10 0,1,-20 1", "0 p=(0,0) q=(0,0)"),
    # a kept rectangle passes by @NAME, its valid word with it
    ("R=geo_rect_from_points 0,0 2,1", "[0,2E0,1E0,0 valid=1]"),
    ("geo_rect_contains @R 1,0.5", "1"),
    ("geo_line_clip_to_rect @R 1,0,-1 0", "1 p=(1E0,1E0) q=(1E0,0)"),
    ("geo_rect_union 0,0,0,0,0 @R", "[0,2E0,1E0,0 valid=1]"),
    # affine transforms
    ("A=geo_xf_rotation_about 1.5707963267949 1,0", "(0,-1E0,1E0;1E0,0,-1E0)"),
    ("geo_xf_apply @A 2,0", "(1E0,1E0)"),
    ("geo_xf_invert @A", "(0,1E0,1E0;-1E0,0,1E0)"),
    ("geo_xf_apply @A 1,1", "(2E0,0)"),
    ("geo_xf_show @A", "(0,1E0,1E0;-1E0,0,1E0) matrix=(0,1E0,1E0,-1E0,0,1E0,0,0,1E0) "
                       "inverse=(0,-1E0,1E0,1E0,0,-1E0,0,0,1E0) det=1E0 scale=1E0"),
    ("T=geo_xf_translation 1,0", "(1E0,0,1E0;0,1E0,0)"),
    ("S=geo_xf_scaling 2 2", "(2E0,0,0;0,2E0,0)"),
    ("C=geo_xf_compose @T @S", "(2E0,0,1E0;0,2E0,0)"),
    ("geo_xf_apply @C 1,1", "(3E0,2E0)"),
    ("Z=geo_xf_scaling 0 1", "(0,0,0;0,1E0,0)"),
    ("geo_xf_show @Z", "(0,0,0;0,1E0,0) matrix=(0,0,0,0,1E0,0,0,0,1E0) inverse=(+INF,0,0,0,1E0,0,0,0,1E0) "
                       "det=0 scale=0"),
    # A tiny factor has its exact inverse (an undo scales the figure back).
    ("E=geo_xf_scaling 1E-11 1", "(1E-11,0,0;0,1E0,0)"),
    ("geo_xf_show @E", "(1E-11,0,0;0,1E0,0) matrix=(1E-11,0,0,0,1E0,0,0,0,1E0) "
                       "inverse=(1E11,0,0,0,1E0,0,0,0,1E0) det=1E-11 scale=0"),
    ("D=geo_xf_scaling -2 2", "(-2E0,0,0;0,2E0,0)"),
    ("geo_xf_show @D", "(-2E0,0,0;0,2E0,0) matrix=(-2E0,0,0,0,2E0,0,0,0,1E0) "
                       "inverse=(-5E-1,0,0,0,5E-1,0,0,0,1E0) det=-4E0 scale=2E0"),
    ("M=geo_xf_reflection_line 1,0,-1", "(-1E0,0,2E0;0,1E0,0)"),
    ("geo_xf_apply @M 3,5", "(-1E0,5E0)"),
    ("geo_xf_apply_circle @M 3,5,2", "(-1E0,5E0,2E0)"),
    ("P=geo_xf_translation 0,2", "(1E0,0,0;0,1E0,2E0)"),
    ("geo_xf_apply_line @P 0,1,0", "(0,1E0,-2E0)"),
    ("geo_xf_apply_line @S 1,0,-1", "(1E0,0,-2E0)"),
    ("S23=geo_xf_scaling 2 3", "(2E0,0,0;0,3E0,0)"),
    ("geo_xf_apply_circle @S23 1,1,1", "(2E0,3E0,2.44948974278318E0)"),
    ("Q=geo_xf_rotation_about 0.785398163397448 0,0",
     "(7.07106781186549E-1,-7.07106781186546E-1,0;7.07106781186546E-1,7.07106781186549E-1,0)"),
    ("geo_xf_apply_rect @Q -1,1,1,-1", "[-1.4142135623731E0,1.4142135623731E0,1.4142135623731E0,-1.4142135623731E0 valid=1]"),
    ("L1=geo_xf_line_to_line 1,0,-1 1,0,-3 0,0", "(1E0,0,2E0;0,1E0,0)"),
    ("L2=geo_xf_line_to_line 1,0,-1 -1,0,3 0,0", "(-1E0,0,4E0;0,1E0,0)"),
    ("L3=geo_xf_line_to_line 0,1,0 -0.707106781186548,0.707106781186548,0 5,5",
     "(7.07106781186548E-1,-7.07106781186548E-1,0;7.07106781186548E-1,7.07106781186548E-1,0)"),
    # constructions
    ("geo_line_at_angle 1,1 1.5707963267949 1,0", "(0,1E0,-1E0)"),
    ("geo_line_at_angle 1,1 0 1,0", "(1E0,0,-1E0)"),
    ("geo_line_at_angle_offset 1,1 0 1,0 2", "(1E0,0,1E0)"),
    ("geo_line_by_direction 0,3 1,0 1", "(0,1E0,-2E0)"),
    ("geo_line_by_normal_offset 0,1 0,3 1", "(0,1E0,-2E0)"),
    ("geo_line_offset 0,1,-3 1", "(0,1E0,-4E0)"),
    ("geo_point_towards 1,1 1,1 2", "(3E0,1E0)"),
    ("geo_point_towards 0,0 0,5 2", "(0,2E0)"),
    ("geo_foot_on_offset_line 4,7 0,1,0 2", "(4E0,2E0)"),
    ("geo_perpendicular_bisector 0,0 2,0 1,0", "(1E0,0,-1E0)"),
    ("geo_perpendicular_bisector 3,4 3,4 0,1", "(0,1E0,-4E0)"),
    ("geo_reflect_point 1,2 0,1,0", "(1E0,-2E0)"),
    ("geo_bisector_normal 1,0 0,1", "(%s,%s) flag=0" % (S2, S2)),
    ("geo_bisector_normal 1,0 -1,0", "(0,-1E0) flag=1"),
    ("geo_bisector_normal 0,0 0,0", "(0,0) flag=0"),
    ("geo_angle_bisector 0,1,0 1 1,0,0 1", "(%s,%s,0) flag=0" % (S2, S2)),
    ("geo_angle_bisector 0,1,0 1 0,1,-2 -1", "(1E0,0,0) flag=1"),
    ("geo_line_negate 1,2,3", "(-1E0,-2E0,-3E0)"),
    ("geo_line_normalize 3,4,10", "(6E-1,8E-1,2E0)"),
    ("geo_line_normalize 0,0,5", "(0,0,5E0)"),
    # two equations by elimination
    ("geo_solve_2x2 1,1,1,-1 3,1", "(2E0,1E0) flag=1"),
    ("geo_solve_2x2 0,2,3,0 4,9", "(3E0,2E0) flag=1"),
    ("geo_solve_2x2 1,1,2,2 3,1", "(UNDEF,UNDEF) flag=0"),
]


def num(text):
    return Fraction(text)


def near(got, want, rel=Fraction(1, 10**12), floor=Fraction(1, 10**13)):
    return abs(got - want) <= max(rel * abs(want), floor)


def fmt(x):
    return "%.6f" % x


def numbers_of(text):
    """The numbers of `(a,b,...)` or `(a,b;c,d)` after the arrow."""
    return [num(t) for t in text.strip("()").replace(";", ",").split(",")]


def out_field(line, name):
    return line.split(" %s=" % name, 1)[1].split(" ", 1)[0]


def main():
    probe = sys.argv[1]
    rng = random.Random(138)
    calls, checks = [], []

    def ask(call, judge):
        calls.append(call)
        checks.append((call, judge))

    for call, want in EXACT:
        ask(call, lambda r, call=call, want=want: r == want)
    # Lines through two points, and sides.
    for _ in range(1000):
        texts = [(fmt(rng.uniform(-100, 100)), fmt(rng.uniform(-100, 100))) for _ in range(3)]
        p, q, x = [(num(a), num(b)) for a, b in texts]
        ps, qs, xs = ["%s,%s" % t for t in texts]

        def through(r, p=p, q=q):
            a, b, c = numbers_of(r)
            dx, dy = q[0] - p[0], q[1] - p[1]
            d = math.hypot(dx, dy)
            return (near(a, num(-dy / d)) and near(b, num(dx / d)) and abs(a * p[0] + b * p[1] + c) <= Fraction(1, 10**12)
                    and abs(a * q[0] + b * q[1] + c) <= Fraction(1, 10**12))
        ask("geo_line_through_points %s %s 1,0,0" % (ps, qs), through)
        cross = (q[0] - p[0]) * (x[1] - p[1]) - (q[1] - p[1]) * (x[0] - p[0])
        ask("geo_line_side %s %s %s" % (xs, ps, qs),
            lambda r, cross=cross: int(r) == (1 if cross >= 0 else -1))
    # Rotations about random centres and dilations, and their inverses.
    for i in range(1000):
        c = (rng.uniform(-50, 50), rng.uniform(-50, 50))
        p = (rng.uniform(-50, 50), rng.uniform(-50, 50))
        if i % 2:
            theta = rng.uniform(-7, 7)
            maker = "geo_xf_rotation_about %s %s,%s" % (fmt(theta), fmt(c[0]), fmt(c[1]))
            t = float(fmt(theta))
            cx, cy, px, py = (float(fmt(v)) for v in c + p)
            image = (cx + math.cos(t) * (px - cx) - math.sin(t) * (py - cy),
                     cy + math.sin(t) * (px - cx) + math.cos(t) * (py - cy))
            det = 1.0
        else:
            k = rng.choice([-1, 1]) * rng.uniform(0.1, 10)
            maker = "geo_xf_dilation_about %s %s,%s" % (fmt(k), fmt(c[0]), fmt(c[1]))
            kk = float(fmt(k))
            cx, cy, px, py = (float(fmt(v)) for v in c + p)
            image = (cx + kk * (px - cx), cy + kk * (py - cy))
            det = kk * kk
        ask("X=" + maker, lambda r: True)
        ask("Y=geo_xf_apply @X %s,%s" % (fmt(p[0]), fmt(p[1])),
            lambda r, image=image: all(near(g, num(w), floor=Fraction(1, 10**11)) for g, w in zip(numbers_of(r), image)))
        ask("I=" + maker, lambda r: True)
        ask("geo_xf_invert @I", lambda r: True)
        ask("geo_xf_apply @I @Y", lambda r, p=p: all(abs(g - num(fmt(w))) <= Fraction(1, 10**11)
                                                     for g, w in zip(numbers_of(r), p)))
        ask("geo_xf_show @X", lambda r, det=det: near(num(out_field(r, "det")), num(det), floor=Fraction(1, 10**13))
            and near(num(out_field(r, "scale")), num(math.sqrt(det))))
    # Composition applies its second transform first.
    for _ in range(20):
        t = (fmt(rng.uniform(-9, 9)), fmt(rng.uniform(-9, 9)))
        k = fmt(rng.uniform(0.5, 3))
        x = (fmt(rng.uniform(-9, 9)), fmt(rng.uniform(-9, 9)))
        ask("A=geo_xf_translation %s,%s" % t, lambda r: True)
        ask("B=geo_xf_scaling %s %s" % (k, k), lambda r: True)
        ask("K=geo_xf_compose @A @B", lambda r: True)
        want = (num(k) * num(x[0]) + num(t[0]), num(k) * num(x[1]) + num(t[1]))
        ask("geo_xf_apply @K %s,%s" % x, lambda r, want=want: all(near(g, w) for g, w in zip(numbers_of(r), want)))
    # Direction angles.
    for _ in range(1000):
        u = (fmt(rng.uniform(-10, 10)), fmt(rng.uniform(-10, 10)))
        v = (fmt(rng.uniform(-10, 10)), fmt(rng.uniform(-10, 10)))
        au = math.atan2(float(u[1]), float(u[0])) % (2 * math.pi)
        av = math.atan2(float(v[1]), float(v[0])) % (2 * math.pi)
        ask("geo_vec_angle %s,%s" % u, lambda r, au=au: near(num(r), num(au)))
        ask("geo_angle_between %s,%s %s,%s" % (u + v),
            lambda r, d=(av - au) % (2 * math.pi): near(num(r), num(d), floor=Fraction(1, 10**12)))
    # Crossing lines.
    for _ in range(1000):
        while True:
            l1 = [num(fmt(rng.uniform(-5, 5))) for _ in range(3)]
            l2 = [num(fmt(rng.uniform(-5, 5))) for _ in range(3)]
            det = l1[0] * l2[1] - l1[1] * l2[0]
            if abs(det) > Fraction(1, 10):
                break
        x = (-l1[2] * l2[1] + l2[2] * l1[1]) / det
        y = (l1[2] * l2[0] - l2[2] * l1[0]) / det
        ask("geo_line_intersect %s,%s,%s %s,%s,%s 0,0" % tuple(fmt(float(v)) for v in l1 + l2),
            lambda r, x=x, y=y: r.endswith(" flag=0")
            and all(near(g, w) for g, w in zip(numbers_of(r.split(" ")[0]), (x, y))))

    with tempfile.TemporaryDirectory(prefix="orv_geo_kernel_") as docs:
        r = run([probe, "geo", "-"], input="\n".join(calls) + "\n", text=True, timeout=120,
                env=dict(os.environ, ORVANTIS_DOCUMENTS=docs))
    check(r.returncode == 0, "geo exited %d: %s" % (r.returncode, r.stderr[-500:]))
    lines = r.stdout.splitlines()
    check(len(lines) == len(calls), "%d lines for %d calls" % (len(lines), len(calls)))
    for (call, judge), line in zip(checks, lines):
        result = line.split(" -> ", 1)[-1]
        try:
            ok = judge(result)
        except (ValueError, IndexError, ZeroDivisionError):
            ok = False
        check(ok, "%s: %r" % (call, result))
        if len(failures) > 20:
            break
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
