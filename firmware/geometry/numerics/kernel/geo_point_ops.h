#pragma once
// Points, vectors and lines: the small operations every construction, conic,
// transform and drawing routine of the Geometry code calls. Results are new
// values except where marked in place; nothing fails: degenerate input takes
// a fallback ((1, 0) for a unit vector, the fallback normal for coinciding
// points) and non-finite coordinates flow on through the number operations.
// Lines built from points have a unit normal facing left of P -> Q.
#include <cstdint>

#include "firmware/geometry/model/objects/geo_params3.h"
#include "firmware/geometry/numerics/kernel/geo_point.h"

// ---- numbers ----------------------------------------------------------------
// +1 above 1E-10 (plus infinity too), -1 below -1E-10, else 0 (undefined
// and errors included). geo_num_is_zero is in geo_number.h.
int geo_num_sign_tol(const BcdWork& x);

// ---- points and vectors ----------------------------------------------------
void geo_pt_zero(GeoPoint* p);
// Sums and differences by geo_num_add / geo_num_sub; the 2 forms by
// geo_num_add2 / geo_num_sub2.
GeoPoint geo_pt_add(const GeoPoint& a, const GeoPoint& b);
GeoPoint geo_pt_add2(const GeoPoint& a, const GeoPoint& b);
GeoPoint geo_pt_sub(const GeoPoint& a, const GeoPoint& b);
GeoPoint geo_pt_sub2(const GeoPoint& a, const GeoPoint& b);
GeoPoint geo_pt_neg(const GeoPoint& v);
// (k v.x, k v.y).
GeoPoint geo_pt_scale(const GeoPoint& v, const BcdWork& k);
// In place; each returns 1.
int geo_pt_add_assign(GeoPoint* p, const GeoPoint& q);
int geo_pt_sub_assign(GeoPoint* p, const GeoPoint& q);
int geo_pt_scale_assign(GeoPoint* v, const BcdWork& k);
// Products, then geo_num_add (dot2: geo_num_add2).
BcdWork geo_pt_dot(const GeoPoint& a, const GeoPoint& b);
BcdWork geo_pt_dot2(const GeoPoint& a, const GeoPoint& b);
// a.x b.y - a.y b.x by geo_num_sub2.
BcdWork geo_pt_cross(const GeoPoint& a, const GeoPoint& b);
BcdWork geo_pt_length(const GeoPoint& v);
// In place: v / |v|, or (1, 0) when |v| is not above 1E-10. Returns 1.
int geo_pt_unit(GeoPoint* v);
// The unit vector of (-v.y, v.x).
GeoPoint geo_pt_unit_normal(const GeoPoint& v);
// max(|v.x|, |v.y|).
BcdWork geo_pt_max_abs(const GeoPoint& v);
// 1 when both coordinates are equal numbers (no tolerance).
int geo_pt_equal(const GeoPoint& p, const GeoPoint& q);
GeoPoint geo_midpoint(const GeoPoint& p, const GeoPoint& q);

// ---- lines ------------------------------------------------------------------------
void geo_line_default(GeoLine* l);  // (1, 0, 0): x = 0
GeoLine geo_line_make(const BcdWork& a, const BcdWork& b, const BcdWork& c);
GeoLine geo_line_from_normal(const GeoPoint& n, const BcdWork& c);
// The three numbers of a parameter block, its kind word skipped.
GeoLine geo_line_from_params3(const GeoParams3& params);
// (n.x, n.y, -(n . x)); n as given.
GeoLine geo_line_through_point(const GeoPoint& x, const GeoPoint& n);
// The unit normal of Q - P turned left, or fallback's (a, b) when the points
// coincide within 1E-10; through P.
GeoLine geo_line_through_points(const GeoPoint& p, const GeoPoint& q, const GeoLine& fallback);
// The same along Q - P when o > 0, along P - Q otherwise.
GeoLine geo_line_through_points_oriented(const GeoPoint& p, const GeoPoint& q, const GeoLine& fallback, int32_t o);
// x - (a x.x + b x.y + c)(a, b): the foot of the perpendicular for a unit
// normal, the line's value in plain sums (a point 3E-8 off a line near 1E6
// is moved onto it).
GeoPoint geo_line_foot(const GeoPoint& x, const GeoLine& l);
// The same with the plane's cancelling value (geo_line_eval): a point within
// about 1E-12 of the coordinates from the line stays where it is.
GeoPoint geo_line_foot_cancelling(const GeoPoint& x, const GeoLine& l);
// The crossing of two lines (|det| >= 1E-6), else the foot of x on l1 with
// *flag 1 for distinct parallels (0 when they coincide within 1E-10).
GeoPoint geo_line_intersect(const GeoLine& l1, const GeoLine& l2, const GeoPoint& x, int32_t* flag);
// The crossing of two lines with unit normals, also of lines the parallel
// limit above takes for parallel: those may still cross, far away, and get
// their point there, walked along l1 from its point nearest the origin so
// that it stays on both lines to their precision. Only lines parallel to
// the arithmetic's 13 digits are parallel: then as geo_line_intersect.
GeoPoint geo_line_crossing(const GeoLine& l1, const GeoLine& l2, const GeoPoint& x, int32_t* flag);
// +1 when x lies on the normal's side of the line P -> Q or on it, else -1.
int geo_line_side(const GeoPoint& x, const GeoPoint& p, const GeoPoint& q);
// (a (-c), b (-c)): the point nearest the origin for a unit normal.
GeoPoint geo_line_origin_foot(const GeoLine& l);

// ---- records --------------------------------------------------------------------------
// Three zeros (a line, or a circle held as centre and radius).
void geo_triple_zero(GeoLine* t);
// A copy of l made into a record first set to zeros.
GeoLine geo_line_assign(const GeoLine& l);
void geo_copy_record9(GeoLine* dst, const GeoLine& src);
