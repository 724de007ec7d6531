#pragma once
// Cutting what is drawn to the visible part of the world, in world
// coordinates: the segment record, the region code of a point against a
// rectangle and a region-code clipper with a 1E-10 tolerance on every edge
// and a fixed order of edges (left, right, bottom, top).
#include <cstdint>

#include "firmware/geometry/numerics/kernel/geo_point.h"

struct GeoSegment {
  GeoPoint start;
  GeoPoint end;
};

GeoSegment geo_segment_make(const BcdWork& x1, const BcdWork& y1, const BcdWork& x2, const BcdWork& y2);
GeoSegment geo_segment_from_points(const GeoPoint& p1, const GeoPoint& p2);

// Bits of the region code: a point within 1E-10 of an edge is inside, and a
// coordinate that cannot be compared sets no bit.
constexpr uint16_t kGeoOutLeft = 8;
constexpr uint16_t kGeoOutRight = 4;
constexpr uint16_t kGeoOutBelow = 2;
constexpr uint16_t kGeoOutAbove = 1;
uint16_t geo_clip_outcode(const NumRect& rect, const BcdWork& x, const BcdWork& y);

// The visible part of the segment into *out (always written) and 1, or 0
// when nothing of it is visible.
int32_t geo_clip_segment(const GeoSegment& segment, const NumRect& rect, GeoSegment* out);
// Whether the segment PQ has a point in the rectangle: both ends beyond
// one edge answer false at once; an end inside answers true; otherwise
// whether it crosses an edge.
bool geo_rect_meets_segment(const GeoPoint& p, const NumRect& r, const GeoPoint& q);
