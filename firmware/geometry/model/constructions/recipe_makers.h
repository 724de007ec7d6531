#pragma once
// Makers of the recipes that the relation classes choose but that live
// with the recipe classes above them (constructions/point/). A maker left
// null makes nothing, and the object then has no construction to offer
// (its choice still answers).
#include <cstdint>

class construction;
class edge;
class gobject;

struct GeoRecipeMakers {
  // The third of A, B, M from the other two: M the midpoint (mode 1), or
  // the second end point from an end point and the midpoint (mode 0).
  construction* (*mid_point)(gobject* a, gobject* b, gobject* m, int32_t mode);
  construction* (*perpendicular_bisector)(gobject* a, gobject* b, gobject* line);
  // The image of `source` in the mirror line becomes `image`.
  construction* (*reflection)(gobject* mirror, gobject* source, gobject* image);
  construction* (*angle_bisector_mid_line)(gobject* first, gobject* second, gobject* line, int32_t side1,
                                           int32_t side2);
  construction* (*curve_tangent)(gobject* curve, gobject* point, gobject* line);
  // The moving point's distance relation takes the length of AB; the
  // congruence object is placed at C.
  construction* (*congruence_endpoint)(gobject* a, gobject* b, gobject* c, edge* relation, gobject* congruence);
  construction* (*congruence_midpoint)(gobject* a, gobject* b, gobject* congruence);
};

// The makers (the point recipes' own unless replaced).
GeoRecipeMakers& geo_recipe_makers();
