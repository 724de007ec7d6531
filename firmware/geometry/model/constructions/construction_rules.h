#pragma once
// The geometric rules that many recipes share. Each takes a relation whose
// ends are the result (or a trial object) and an input. Circular ends are
// circles and points (kind 5 or 7), linear ends lines and segments (kind 6
// or 10).
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

class edge;
class gobject;

// +1 or -1: on which side of each other the two ends lie (recorded when a
// recipe is attached).
int32_t geo_cons_relation_side(const edge* relation);
// How far the centre of a circular result must lie from the input (or a
// line from a line) for the relation to hold, with side s.
BcdWork geo_cons_centre_offset(const edge* relation, int32_t side);
// The offset of the locus an input gives a circle of the relation.
BcdWork geo_cons_offset_radius(const edge* relation, const gobject* input, int32_t side);
// How the centre offset changes when the result's radius grows: +1, -1
// or 0.
int32_t geo_cons_radius_sign(const edge* relation, const gobject* result, int32_t side);
