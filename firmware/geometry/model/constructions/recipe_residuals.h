#pragma once
// Whether a recipe's result already lies where its incidences put it: a
// figure that satisfies its relations to the arithmetic's precision is left
// as it is, so that recomputing it from points computed from it (crossings
// far from the origin, nearly parallel lines) cannot move it.
class edge;
class gobject;

// True when the result is defined and each relation is an incidence
// between a point and a point, line, segment or circle (the result one of
// them, the other defined) whose residual is within 1E-12 of the figure's
// own size (the distances among the result's and the inputs' points,
// centres and segment ends, and their radii) or within the last digit of
// the coordinates, and an end of a segment, ray or vector on its carrier
// only while the object runs the carrier's way (a direction turned 180
// degrees moves it). Any other relation: false.
bool geo_cons_incidences_hold(const gobject* result, edge* const* relations, int count);
