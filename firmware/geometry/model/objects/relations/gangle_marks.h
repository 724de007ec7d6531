#pragma once
// What an angle relation tells about its two lines: which of the angles
// they form is meant (the orientation flags), and the parallel marks
// (chevrons) drawn on both lines when they are parallel.
#include "firmware/geometry/numerics/kernel/geo_point.h"

class gobject;
class gangle;
struct GeoDrawContext;

// Flags A and B of the angle between two line-like objects.
void gangle_orientation_flags(const gobject* first, const gobject* second, bool* flag_a, bool* flag_b);
// Another angle relation with a mark number, reached over the angle
// relations of the ends (not through `stop`); null without one. Each
// relation is entered once, so closed chains end.
gangle* gangle_find_marked_neighbour(gangle* relation, gobject* stop);
// Whether the relation's parallel marks are drawn: defined, both ends
// visible and no vector, the lines parallel, not two segments with a
// common end, and something of each end inside the view.
bool gangle_parallel_mark_visible(const gangle* relation, const GeoDrawContext& view);
// The relation's chevrons (its mark number of them) on one of its ends.
void gangle_draw_parallel_marks(gangle* relation, GeoDrawContext& view, gobject* line_end);
