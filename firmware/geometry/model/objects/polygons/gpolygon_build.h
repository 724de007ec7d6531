#pragma once
// Building a polygon from what the user selected: from edges (segments,
// vectors and arcs chained by shared end points) or else from points
// (chained by the curves that carry them). The polygon is new and not yet
// added to the document.
#include "firmware/geometry/model/gob_list.h"

class GeometryDocument;
class gpolygon;

// The objects of S whose is_selected holds form the selection; null when
// neither way gives a polygon (or memory runs out).
gpolygon* geo_polygon_from_selection(GeometryDocument* doc, gob_list& objects);
gpolygon* geo_polygon_from_edges(GeometryDocument* doc, gob_list& objects);
gpolygon* geo_polygon_from_points(GeometryDocument* doc, gob_list& objects);
