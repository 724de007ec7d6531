#pragma once
// What an angle relation tells about its two lines: which of the angles
// they form is meant (the orientation flags), and the parallel marks
// (chevrons) found through neighbouring angle relations.
#include "firmware/geometry/numerics/kernel/geo_point.h"

class gobject;
class gangle;

// Flags A and B of the angle between two line-like objects.
void gangle_orientation_flags(const gobject* first, const gobject* second, bool* flag_a, bool* flag_b);
// Another angle relation with a mark number, reached over the angle
// relations of the ends (not through `stop`); null without one. Each
// relation is entered once, so closed chains end.
gangle* gangle_find_marked_neighbour(gangle* relation, gobject* stop);
