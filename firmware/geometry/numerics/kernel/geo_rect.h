#pragma once
// World rectangles (NumRect): built from numbers, corners or ranges, grown
// by points and rectangles, tested against points and each other, and the
// part of an infinite line that a rectangle shows. Comparisons order the
// infinities; one that cannot be made (undefined, error) answers neither
// way, and each operation says what it does then.
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_point.h"

// Four zeros, not valid.
void geo_rect_clear(NumRect* rect);
// The four numbers as given (not ordered), valid.
NumRect geo_rect_set(const BcdWork& left, const BcdWork& right, const BcdWork& top, const BcdWork& bottom);
// Left x_low, right x_high, top y_high, bottom y_low, valid.
NumRect geo_rect_from_ranges(const BcdWork x[2], const BcdWork y[2]);
// The rectangle spanned by two corners, left <= right and bottom <= top,
// valid; where a pair cannot be compared, p gives left and top.
NumRect geo_rect_from_points(const GeoPoint& p, const GeoPoint& q);
// Grows r to include p (an empty r becomes the point); strict tests.
void geo_rect_add_point(NumRect* r, const GeoPoint& p);
// Grows r to include s; an empty s changes nothing, an empty r becomes s.
void geo_rect_union(NumRect* r, const NumRect& s);
void geo_rect_copy(NumRect* dst, const NumRect& src);
GeoPoint geo_rect_corner_lt(const NumRect& r);
GeoPoint geo_rect_corner_rt(const NumRect& r);
GeoPoint geo_rect_corner_lb(const NumRect& r);
GeoPoint geo_rect_corner_rb(const NumRect& r);
// 1 when p lies inside, edges included, without tolerance; the valid flag
// is not read, and a coordinate that cannot be compared never excludes p.
int32_t geo_rect_contains(const NumRect& r, const GeoPoint& p);
int32_t geo_rect_contains2(const NumRect& r, const GeoPoint& p);
// 1 when the two overlap or touch within 1E-10.
int32_t geo_rects_meet(const NumRect& r1, const NumRect& r2);
// A width or height below 1E-10 widened to 0.1 (right, top moved).
void geo_rect_ensure_extent(NumRect* r);
// 0 for an x below 1E-10, or below 1E-10 times the extent, from 0: the
// round-off a window's number about 0 picks up; else x.
BcdWork geo_rect_round_off(const BcdWork& x, const BcdWork& extent);
// Each edge through geo_rect_round_off with the width (left, right) or
// the height (top, bottom).
void geo_rect_round_off_edges(NumRect* r);
// The line a x + b y + c = 0 cut at the top and bottom edges when |a| > |b|,
// else at the left and right ones, then clipped to r: 1 with *p, *q the
// clipped ends (clip nonzero) or the ends on the two edges (clip 0); 0 when
// nothing is visible, *p and *q untouched.
int32_t geo_line_clip_to_rect(const NumRect& r, const BcdWork& a, const BcdWork& b, const BcdWork& c, uint8_t clip,
                              GeoPoint* p, GeoPoint* q);
