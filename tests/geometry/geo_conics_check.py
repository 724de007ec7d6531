#!/usr/bin/env python3
"""Conic records, classification, constructions, points on conics, circles
from three conditions and the conic tests against rectangles from outside,
through `orvantis-probe geo`: the edge cases exactly, then
- 300 random point triples: the circle tangent to three circles of radius 0
  is the circumcircle (within 1E-12 relative), and geo_circle3_side gives -1
  for the centroid and +1 for a point outside;
- 300 random ellipses and hyperbolas: shape -> matrix -> shape keeps the
  kind, the centre and the pair of semi-axis lengths within 1E-9.

usage: geo_conics_check.py ORVANTIS-PROBE"""
import math
import os
import random
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from geo_probe_cases import probe_lines, run_cases  # noqa: E402
from orvcheck import check, failures  # noqa: E402

UNIT_CIRCLE = "0,0,1,0,0,1,0"
UNIT_HYPERBOLA = "0,0,1,0,0,1,1"
UNIT_PARABOLA = "0,0,0,0.25,0,0,2"
UNIT_MATRIX = "1,0,1,0,0,-1"

EXACT = [
    # records and matrices
    ("geo_conic_shape_default", "(0,0,1E0,0,0,1E0) kind=0"),
    ("geo_conic_shape_to_matrix " + UNIT_CIRCLE, "(1E0,0,1E0,0,0,-1E0)"),
    ("geo_conic_matrix_eval %s 0,0" % UNIT_MATRIX, "-1E0"),
    ("geo_conic_matrix_eval %s 1,0" % UNIT_MATRIX, "0"),
    ("geo_conic_matrix_eval_h %s 2,0,2" % UNIT_MATRIX, "0"),
    # (x - 1)^2 / 9 + (y - 2)^2 / 4 = 1
    ("geo_conic_shape_to_matrix 1,2,4,2,1,4,0",
     "(1.11111111111111E-1,0,2.5E-1,-1.11111111111111E-1,-5E-1,1.1111111111111E-1)"),
    ("geo_conic_shape_to_matrix 1,2,4,2,2.2,3.6,0",
     "(1.11111111111111E-1,0,2.5E-1,-1.11111111111111E-1,-5E-1,1.1111111111111E-1)"),
    # x^2 - 4y = 0 times 1/16; the directrix y = -1
    ("geo_conic_shape_to_matrix 0,0,0,1,0,0,2", "(6.25E-2,0,0,0,-1.25E-1,0)"),
    ("geo_conic_parabola_directrix 0,0,0,1,0,0,2", "(0,-1E0,-1E0) focus=(0,1E0)"),
    ("geo_conic_parabola_shape 0,1 0,1,1", "(0,0,0,1E0,0,0) kind=2"),
    ("geo_conic_shape_to_matrix 0,0,1,0,0,1,3", "(0,-5E-1,0,0,0,0)"),
    # an unknown kind transforms what the matrix held
    ("geo_conic_shape_to_matrix 0,0,2,0,0,2,9 1,0,1,0,0,-4", "(2.5E-1,0,2.5E-1,0,0,-4E0)"),
    ("geo_conic_matrix_inverse " + UNIT_MATRIX, "1 inverse=(1E0,0,1E0,0,0,-1E0)"),
    ("geo_conic_matrix_inverse 1E-11,0,1,0,0,1 2,0,0,0,0,0", "0 inverse=(2E0,0,0,0,0,0)"),
    ("geo_conic_matrix_inverse 2,1,1,0,0,-1", "1 inverse=(1E0,-1E0,2E0,0,0,-1E0)"),
    ("geo_conic_matrix_equal 1,0,1,0,0,-1 1,0,1,0,0,-1.1 0.2", "1"),
    ("geo_conic_matrix_equal 1,0,1,0,0,-1 1,0.3,1,0,0,-1 0.2", "0"),
    ("geo_conic_line_is_tangent %s 1,0,-1" % UNIT_CIRCLE, "1"),
    ("geo_conic_line_is_tangent %s 1,0,-0.5" % UNIT_CIRCLE, "0"),
    # Measured in the conic's frame: a 400 x 300 ellipse (its matrix's
    # determinant 7E-11), one of 4E-6 x 3E-6 and one near 1E6 touch their
    # lines as the 4 x 3 one does; 1E-5 of a inside is no tangent.
    ("geo_conic_line_is_tangent 0,0,400,0,0,300,0 1,0,-400", "1"),
    ("geo_conic_line_is_tangent 0,0,0.000004,0,0,0.000003,0 0,1,-0.000003", "1"),
    ("geo_conic_line_is_tangent 1000000,1000000,1000004,1000000,1000000,1000003,0 0,1,-1000003", "1"),
    ("geo_conic_line_is_tangent 0,0,400,0,0,300,0 1,0,-399.996", "0"),
    ("geo_conic_line_is_tangent 0,0,2,0,0,1,1 0.6,0.8,-0.894427190999916", "1"),
    ("geo_conic_line_is_tangent 5,5,5,5.25,0,0,2 0.6,-0.8,0.8875", "1"),
    ("geo_conic_semi_axes 0,0,3,0,0,2,1", "(3E0,-2E0) minor=-2E0"),
    ("geo_conic_semi_axes 0,0,3,0,0,2,0", "(3E0,2E0) minor=2E0"),
    ("geo_conic_semi_axes 0,0,2,0,0,3,0", "(2E0,3E0) minor=2E0"),
    ("geo_conic_axis_vectors 1,1,4,1,1,3,0", "(3E0,0) second=(0,2E0)"),
    # classification
    ("geo_conic_classify " + UNIT_MATRIX, "1 shape=(0,0,1E0,0,0,1E0) kind=0"),
    ("geo_conic_classify 1,0,-1,0,0,-1", "1 shape=(0,0,1E0,0,0,1E0) kind=1"),
    ("geo_conic_classify -1,0,1,0,0,-1", "1 shape=(0,0,0,1E0,1E0,0) kind=1"),
    # no real points: still an ellipse, from the absolute values
    ("geo_conic_classify 1,0,1,0,0,1", "1 shape=(0,0,0,1E0,1E0,0) kind=0"),
    ("geo_conic_classify 1,0,0,0,-0.5,0", "1 shape=(0,0,0,2.5E-1,0,0) kind=2"),
    ("geo_conic_classify 0,0,1,-0.5,0,0", "1 shape=(0,0,2.5E-1,0,0,0) kind=2"),
    ("geo_conic_classify_parabola 1,0,0,0,0,-1", "0 shape=(0,0,0,0,0,0) kind=4"),
    # the kind whatever the size: tests relative to the largest of A, B, C
    ("geo_conic_classify 1E-6,0,1.5625E-6,0,0,-1", "1 shape=(0,0,1E3,0,0,8E2) kind=0"),
    ("geo_conic_classify 1E12,0,4E12,0,0,-1", "1 shape=(0,0,1E-6,0,0,5E-7) kind=0"),
    ("geo_conic_classify 2.5E-7,0,-4E-6,0,0,-1", "1 shape=(0,0,2E3,0,0,5E2) kind=1"),
    ("geo_conic_classify 1E12,0,-4E12,0,0,-1", "1 shape=(0,0,1E-6,0,0,5E-7) kind=1"),
    ("geo_conic_classify 0,0,25,-0.5,0,0", "1 shape=(0,0,1E-2,0,0,0) kind=2"),
    ("geo_conic_classify 2.5E-7,0,0,0,-0.5,0", "1 shape=(0,0,0,1E6,0,0) kind=2"),
    # two lines only when the value at the centre is within the rounding of
    # its terms: small conics near the origin keep their kind
    ("geo_conic_classify 0.25,0,0.64,0,0,-1E-12", "1 shape=(0,0,2E-6,0,0,1.25E-6) kind=0"),
    ("geo_conic_classify 1,0,-1,0,0,-1E-12", "1 shape=(0,0,1E-6,0,0,1E-6) kind=1"),
    ("geo_conic_classify 1,0,-1,-2000,2000,0", "1 shape=(2E3,2E3,2.001E3,1.999E3,2.001E3,2.001E3) kind=3"),
    ("geo_conic_classify 1,0,-1,0,0,0", "1 shape=(0,0,1E0,-1E0,1E0,1E0) kind=3"),
    ("geo_conic_shape_from_coeffs 1,0,0,0,0,-1", "(0,0,0,0,0,0) kind=4"),
    ("geo_conic_shape_from_coeffs 0,0.5,0,0,0,0", "(0,0,0,1E0,1E0,0) kind=3"),
    ("geo_conic_shape_from_coeffs 0,0,0,0,0,1", "(0,0,0,0,0,0) kind=4"),
    # x^2 - y^2: two lines of slopes -1 and 1; x^2 + y^2 = 0: one point, none
    ("geo_conic_shape_from_coeffs 1,0,-1,0,0,0", "(0,0,1E0,-1E0,1E0,1E0) kind=3"),
    ("geo_conic_shape_from_coeffs 1,0,1,0,0,0", "(0,0,0,0,0,0) kind=4"),
    ("geo_conic_shape_from_matrix 1,0,-1,-1,2,-3", "(1E0,2E0,2E0,1E0,2E0,3E0) kind=3"),
    # the y^2 - 4x parabola with its p2 kept from the old record
    ("T=geo_xf_identity", "(1E0,0,0;0,1E0,0)"),
    ("geo_conic_shape_transformed 0,0,1,0,0,0,2 @T 9,9,9,9,7,7,0", "(0,0,1E0,0,7E0,7E0) kind=2"),
    ("R=geo_xf_rotation_cs 0 1", "(0,-1E0,0;1E0,0,0)"),
    ("geo_conic_shape_transformed 0,0,0,1,0,0,2 @R 9,9,9,9,7,7,0", "(0,0,-1E0,0,7E0,7E0) kind=2"),
    # similarities map the points; other maps go through the matrix
    ("Q=geo_xf_rotation_cs 0.6 0.8", "(6E-1,-8E-1,0;8E-1,6E-1,0)"),
    ("geo_conic_shape_transformed 0,0,1000,0,0,800,0 @Q 0,0,0,0,0,0,0", "(0,0,6E2,8E2,-6.4E2,4.8E2) kind=0"),
    ("geo_conic_shape_transformed 0,0,0,0.01,0,0,2 @Q 9,9,9,9,7,7,0", "(0,0,-8E-3,6E-3,7E0,7E0) kind=2"),
    ("S=geo_xf_scaling 2 3", "(2E0,0,0;0,3E0,0)"),
    ("geo_conic_shape_transformed 0,0,1,0,0,1,0 @S 0,0,0,0,0,0,0", "(0,0,2E0,0,0,3E0) kind=0"),
    # constructions
    ("geo_conic_from_foci -3,0 3,0 4 0", "(0,0,5E0,0,0,4E0) kind=0"),
    ("geo_conic_from_foci -3,0 3,0 4 1", "(0,0,UNDEF,UNDEF,0,4E0) kind=1"),
    ("geo_conic_from_foci -3,0 3,0 2 1", "(0,0,2.23606797749979E0,0,0,2E0) kind=1"),
    ("geo_conic_from_foci_point -3,0 3,0 5,0 0", "(0,0,5E0,0,0,4E0) kind=0"),
    ("geo_conic_from_foci_point 3,0 -3,0 0,4 0", "(0,0,-5E0,0,0,-4E0) kind=0"),
    ("geo_conic_from_foci_point -5,0 5,0 3,0 1", "(0,0,3E0,0,0,4E0) kind=1"),
    ("geo_circle_conic_shape 1,2,3", "(1E0,2E0,4E0,2E0,1E0,5E0) kind=0"),
    ("geo_conic_line_points %s 0,1,-5" % UNIT_MATRIX, "0 p1=(UNDEF,UNDEF) p2=(UNDEF,UNDEF) flag=0"),
    ("geo_conic_line_points %s 0,1,0" % UNIT_MATRIX, "2 p1=(1E0,0) p2=(-1E0,0) flag=0"),
    ("geo_conic_line_points %s 1,0,-1" % UNIT_MATRIX, "1 p1=(1E0,0) p2=(UNDEF,UNDEF) flag=0"),
    ("geo_conic_line_points %s 0,0,1" % UNIT_MATRIX, "0 p1=(UNDEF,UNDEF) p2=(UNDEF,UNDEF) flag=1"),
    # tangents from (2, 0) to the unit circle, and with the normal fixed to (1, 0)
    ("geo_conic_tangents_through %s 2,0,1" % UNIT_MATRIX,
     "2 l1=(5.77350269189625E-1,1E0,-1.15470053837925E0) l2=(-5.77350269189625E-1,1E0,1.15470053837925E0) flag=0"),
    ("geo_conic_tangents_through %s 0.5,0,1" % UNIT_MATRIX,
     "0 l1=(UNDEF,UNDEF,UNDEF) l2=(UNDEF,UNDEF,UNDEF) flag=0"),
    ("geo_conic_tangents_2lin %s 1,0,0 1 0,1,0 0" % UNIT_MATRIX, "2 l1=(1E0,0,-1E0) l2=(1E0,0,1E0) flag=0"),
    # x^2/4 + y^2 = 1 (dual diag(4, 1, -1)): the tangents x = -+2
    ("geo_conic_tangents_2lin 4,0,1,0,0,-1 1,0,0 1 0,1,0 0", "2 l1=(1E0,0,-2E0) l2=(1E0,0,2E0) flag=0"),
    # points on conics
    ("geo_conic_param_of_point %s 0,1" % UNIT_CIRCLE, "2.50000000000001E-1"),
    ("geo_conic_param_of_point %s 1,0" % UNIT_CIRCLE, "0"),
    ("geo_conic_point_at_param %s 0.5" % UNIT_CIRCLE, "(-1E0,0) status=0"),
    ("geo_conic_param_of_point %s 1,0" % UNIT_HYPERBOLA, "3E0"),
    ("geo_conic_param_of_point %s -1,0" % UNIT_HYPERBOLA, "-3E0"),
    ("geo_conic_param_of_point %s 100.005,100" % UNIT_HYPERBOLA, "6E0"),
    ("geo_conic_param_of_point %s -100.005,-100" % UNIT_HYPERBOLA, "-6E0"),
    ("geo_conic_point_at_param %s 6" % UNIT_HYPERBOLA, "(1.00676619957778E1,1.00178749274099E1) status=0"),
    ("geo_conic_point_at_param %s -3" % UNIT_HYPERBOLA, "(-1E0,0) status=0"),
    ("geo_conic_param_of_point %s 2,4" % UNIT_PARABOLA, "2E0"),
    ("geo_conic_point_at_param %s -1" % UNIT_PARABOLA, "(-1E0,1E0) status=0"),
    ("geo_conic_param_of_point 0,0,1,0,0,1,3 5,5", "0"),
    ("geo_conic_point_at_param 3,4,1,0,0,1,3 2", "(3E0,4E0) status=0"),
    ("geo_conic_snap_point %s 3,4" % UNIT_CIRCLE, "(6E-1,8E-1)"),
    ("geo_conic_snap_point %s 0,0" % UNIT_CIRCLE, "(1E0,0)"),
    ("geo_conic_snap_point %s 5,2" % UNIT_HYPERBOLA, "(2.23606797749979E0,2E0)"),
    ("geo_conic_snap_point %s -5,2" % UNIT_HYPERBOLA, "(-2.23606797749979E0,2E0)"),
    ("geo_conic_snap_point %s 3,5" % UNIT_PARABOLA, "(3E0,9E0)"),
    ("geo_conic_snap_point 0,0,1,0,0,1,3 3,5", "(3E0,5E0)"),
    ("geo_conic_foci 0,0,5,0,0,3,0", "(-4E0,0) f2=(4E0,0)"),
    ("geo_conic_foci 0,0,3,0,0,5,0", "(0,-4E0) f2=(0,4E0)"),
    ("geo_conic_foci 0,0,3,0,0,4,1", "(-5E0,0) f2=(5E0,0)"),
    ("geo_conic_foci 1,1,1,2,0,0,2", "(1E0,1E0) f2=(1E0,1E0)"),
    # the conic text, scaled by (ab)^2; cut at the buffer's capacity
    ("geo_conic_equation_text 0,0,2,0,0,2,0", '"4x^2{89}4y^2{99}16=0"'),
    ("geo_conic_equation_text 1,2,4,2,1,4,0", '"4x^2{89}9y^2{99}8X{99}36Y{89}4=0"'),
    ("geo_conic_equation_text 0,0,1,0,0,1,3", '"{99}XY=0"'),
    ("geo_conic_equation_text 0,0,2,0,0,2,0 15", '"4x^2{89}4y^2{99}16=0"'),
    ("geo_conic_equation_text 0,0,2,0,0,2,0 14", '"4x^2{89}4y^2{99}16="'),
    ("geo_conic_equation_text 0,0,2,0,0,2,0 6", '"4x^2{89}"'),
    ("geo_conic_equation_text 0,0,2,0,0,2,0 5", '"4x^2"'),
    ("geo_conic_equation_text 0,0,2,0,0,2,0 1", '""'),
    # tests against rectangles
    ("geo_parabola_meets_rect %s -1,1,2,0.5" % UNIT_PARABOLA, "1"),
    ("geo_parabola_meets_rect %s -1,1,-1,-2" % UNIT_PARABOLA, "0"),
    ("geo_parabola_meets_rect %s -3,3,5,4" % UNIT_PARABOLA, "0"),
    ("geo_conic_meets_rect %s -0.1,0.1,0.1,-0.1" % UNIT_CIRCLE, "0"),
    ("geo_conic_meets_rect %s 0.5,2,0.5,-0.5" % UNIT_CIRCLE, "1"),
    ("geo_conic_meets_rect %s 2,3,1,-1" % UNIT_CIRCLE, "0"),
    ("geo_conic_meets_rect %s -2,2,2,-2" % UNIT_CIRCLE, "1"),
    ("geo_conic_meets_rect %s -1,1,2,0.5" % UNIT_PARABOLA, "1"),
    # every corner outside, the curve crossing the bottom edge only
    ("geo_conic_meets_rect %s -3,3,1.3,1.1" % UNIT_HYPERBOLA, "1"),
    ("geo_conic_meets_rect %s -3,-2.5,1.3,1.1" % UNIT_HYPERBOLA, "0"),
    ("geo_segment_conic_points -2,0 2,0 " + UNIT_MATRIX, "2 x1=(1E0,0) x2=(-1E0,0)"),
    ("geo_segment_conic_points 0,0 2,0 " + UNIT_MATRIX, "1 x1=(1E0,0) x2=(-1E0,0)"),
    ("geo_segment_conic_points 0,0 0.5,0 " + UNIT_MATRIX, "0 x1=(1E0,0) x2=(-1E0,0)"),
    ("geo_segment_conic_points 0,5 1,5 " + UNIT_MATRIX, "0 x1=(UNDEF,UNDEF) x2=(UNDEF,UNDEF)"),
    # circles from three conditions
    ("geo_solve3 1,0,0;0,2,0;0,0,4 1,1,1", "(1E0,5E-1,2.5E-1) flag=0"),
    ("geo_solve3 1,1,0;2,2,0;0,0,1 1,1,1", "(0,0,0) flag=1"),
    ("geo_circle_power_triple 3,4,2", "(3E0,4E0,2.1E1)"),
    ("geo_solve_lin2_circle 1,0,0 1 0,1,0 0 0,0,-2 1 0",
     "2 s1=(1E0,0,-3E0) s2=(1E0,0,-1E0) circle=(0,0,-2E0) flag=0"),
    ("geo_solve_lin2_circle 1,0,0 1 0,1,0 0 0,0,-2 -1 0",
     "2 s1=(1E0,0,1E0) s2=(1E0,0,3E0) circle=(0,0,2E0) flag=0"),
    ("geo_solve_lin2_circle 1,0,0 3 0,0,1 1 0,0,-3 0 4",
     "2 s1=(3E0,4E0,1E0) s2=(3E0,-4E0,1E0) circle=(0,0,-3E0) flag=0"),
    ("geo_circle_tangent_3_circles 0,0,0,1 2,0,0,1 0,2,0,1 1", "(1E0,1E0,1.4142135623731E0) flag=0"),
    ("geo_circle_tangent_3_circles 0,0,0,1 2,0,0,1 0,2,0,1 -1", "(1E0,1E0,1.4142135623731E0) flag=0"),
    ("geo_circle_tangent_3_circles 0,0,1,1 4,0,1,1 2,5,1,1 1", "(2E0,2.1E0,1.9E0) flag=0"),
    ("geo_circle_tangent_3_circles 0,0,1,-1 4,0,1,-1 2,5,1,-1 1", "(2E0,2.1E0,3.9E0) flag=0"),
    ("geo_circle_tangent_3_circles 0,0,0,1 1,0,0,1 2,0,0,1 1", "(0,0,1E0) flag=1"),
    ("geo_circle3_side 5,5 0,0,0,1 2,0,0,1 0,2,0,1", "1"),
    ("geo_circle3_side 1,1 0,0,0,1 2,0,0,1 0,2,0,1", "-1"),
    ("geo_circle3_side 0,1 0,0,0,1 1,0,0,1 2,0,0,1", "1"),
    ("geo_circle3_side 0,-1 0,0,0,1 1,0,0,1 2,0,0,1", "-1"),
    ("geo_circle3_side 0,1 0,0,0,1 0,0,0,1 -2,0,0,1", "-1"),
    ("geo_corner_side 0.5,0.5 1,1 0,1,0 1,0,0", "1"),
    ("geo_corner_side 2,2 1,1 0,1,0 1,0,0", "-1"),
    ("geo_corner_side 0,5 0,0 0,1,0 0,1,-1", "1"),
    ("geo_corner_side 0,-5 0,0 0,1,0 0,1,-1", "1"),
    ("geo_corner_side 5,0 0,0 0,1,0 0,1,-1", "-1"),
    # through (0, 2) and (2, 2), touching the x axis: (1, 5/4), R 5/4
    ("geo_circle_tangent_2_circles_line 0,2,0,1 2,2,0,1 0,1,0,0,1,1 1", "(1E0,1.25E0,1.25E0) flag=0"),
    # through (1, 2), touching both axes: R = 1 or 5, chosen by the corner side
    ("geo_circle_tangent_circle_2_lines 1,2,0,1 1,0,0,0,1,1 0,1,0,0,1,1 1", "(1E0,1E0,1E0) flag=0"),
    ("geo_circle_tangent_circle_2_lines 1,2,0,1 1,0,0,0,1,1 0,1,0,0,1,1 -1", "(5E0,5E0,5E0) flag=0"),
    ("geo_circle_tangent_circle_2_lines 0,5,1,1 0,1,0,0,1,1 0,1,-1,0,1,-1 1", "(0,0,1E0) flag=1"),
    ("geo_circle_tangent_3_lines 0,1,0,0,1,1 1,0,0,0,1,1 0.6,0.8,-4.8,0,1,-1", "(2E0,2E0,2E0) flag=0"),
    ("geo_circle_tangent_3_lines 1,0,0,0,1,1 1,0,-1,0,1,1 1,0,-2,0,1,1", "(0,0,0) flag=1"),
    # kept shapes and matrices pass by @NAME
    ("M=geo_conic_shape_to_matrix " + UNIT_CIRCLE, "(1E0,0,1E0,0,0,-1E0)"),
    ("geo_conic_shape_from_matrix @M", "(0,0,1E0,0,0,1E0) kind=0"),
    ("S=geo_conic_from_foci 0,0 0,0 2 0", "(0,0,2E0,0,0,2E0) kind=0"),
    ("geo_conic_shape_to_matrix @S", "(2.5E-1,0,2.5E-1,0,0,-1E0)"),
]


def numbers(text):
    """The numbers of a printed tuple, up to the first blank."""
    return [float(t) for t in text.split(" ")[0].strip("()").split(",")]


def circumcircle(p):
    (ax, ay), (bx, by), (cx, cy) = p
    d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by))
    ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d
    uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d
    return ux, uy, math.sqrt(float((ax - ux) ** 2 + (ay - uy) ** 2))


def close(got, want, rel, scale):
    return abs(got - float(want)) <= rel * max(abs(float(want)), scale)


def triples(probe, rng):
    """Acceptance: the circumcircle and the side tests of 300 triples."""
    cases, calls = [], []
    while len(cases) < 300:
        texts = ["%.6f" % rng.uniform(-10, 10) for _ in range(6)]
        p = [(Fraction(texts[2 * k]), Fraction(texts[2 * k + 1])) for k in range(3)]
        area = abs((p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[2][0] - p[0][0]) * (p[1][1] - p[0][1]))
        if area < 4:
            continue
        ux, uy, r = circumcircle(p)
        gx, gy = (sum(q[0] for q in p) / 3, sum(q[1] for q in p) / 3)
        outside = (float(ux) + 1.5 * r, float(uy))
        circles = " ".join("%s,%s,0,1" % (texts[2 * k], texts[2 * k + 1]) for k in range(3))
        calls.append("geo_circle_tangent_3_circles %s %d" % (circles, rng.choice((1, -1))))
        calls.append("geo_circle3_side %.9f,%.9f %s" % (float(gx), float(gy), circles))
        calls.append("geo_circle3_side %.9f,%.9f %s" % (outside[0], outside[1], circles))
        cases.append((ux, uy, r))
    got = probe_lines(probe, calls)
    for k, (ux, uy, r) in enumerate(cases):
        circle, inside, outside = got[3 * k:3 * k + 3]
        x, y, radius = numbers(circle)
        ok = circle.endswith("flag=0") and all(
            close(g, w, 1e-12, 1.0) for g, w in ((x, ux), (y, uy), (radius, r)))
        check(ok, "%s: %s, circumcircle (%r, %r, %r)" % (calls[3 * k], circle, float(ux), float(uy), r))
        check(inside == "-1" and outside == "1", "%s: %s %s" % (calls[3 * k], inside, outside))


def round_trips(probe, rng):
    """Acceptance: 300 random ellipses and hyperbolas through their matrix
    and back."""
    shapes = []
    for k in range(300):
        kind = k % 2
        cx, cy = rng.uniform(-10, 10), rng.uniform(-10, 10)
        a, b, t = rng.uniform(0.5, 5), rng.uniform(0.5, 5), rng.uniform(0, 2 * math.pi)
        if kind == 0 and abs(a - b) < 0.05:
            b += 0.1  # a near-circle has no stable axis to compare
        p = [cx, cy, cx + a * math.cos(t), cy + a * math.sin(t), cx - b * math.sin(t), cy + b * math.cos(t)]
        shapes.append(("%.9f," * 6 + "%d") % tuple(p + [kind]))
    matrices = probe_lines(probe, ["geo_conic_shape_to_matrix " + s for s in shapes])
    back = probe_lines(probe, ["geo_conic_shape_from_matrix " + m.strip("()") for m in matrices])

    def lengths(v):
        return math.hypot(v[2] - v[0], v[3] - v[1]), math.hypot(v[4] - v[0], v[5] - v[1])

    for shape, got in zip(shapes, back):
        want = [float(t) for t in shape.split(",")]
        kind = int(want[6])
        v = numbers(got)
        la, lb = lengths(want)
        ga, gb = lengths(v)
        pairs = ((la, ga), (lb, gb)) if kind == 1 else ((min(la, lb), min(ga, gb)), (max(la, lb), max(ga, gb)))
        ok = got.endswith("kind=%d" % kind) and all(abs(g - w) <= 1e-9 for w, g in
                                                    ((want[0], v[0]), (want[1], v[1])) + pairs)
        check(ok, "round trip of %s: %s" % (shape, got))


def main():
    probe = sys.argv[1]
    run_cases(probe, EXACT)
    rng = random.Random(1139)
    triples(probe, rng)
    round_trips(probe, rng)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
