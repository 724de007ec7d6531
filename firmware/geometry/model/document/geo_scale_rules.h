#pragma once
// Which objects pin the drawing and which fix its length scale. Kept in
// one place so that counting, reading and adding an object agree.
#include "firmware/number/kernel/bcd_records.h"

class gobject;

// A point (class tag 7) with its pinned bit.
bool geo_is_pinned_point(const gobject* o);
// A fixed-length distance relation (class tag 29, a finite value other
// than exactly 0, whose ends are no congruence objects).
bool geo_distance_fixes_length(const gobject* o);
// A circle of fixed radius (tags 4, 5 with flag word 1 bit 6), a distance
// that fixes a length, or a vector difference (tag 48).
bool geo_is_scale_constraint(const gobject* o);
// The length an object fixing the scale asks for and the drawing's present
// one: a fixing distance's value and its ends' distance, or a vector
// difference's length and its ends' (first minus second). False for any
// other object.
bool geo_length_fixed_by(const gobject* o, BcdWork* wanted, BcdWork* present);
