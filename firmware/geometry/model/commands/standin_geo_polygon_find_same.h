#pragma once
// Stand-in for the polygon selection's lookup of the document's own polygon
// (the selection classes of ui/selection/, helper GU2) until it lands; that
// change deletes this file and switches geo_doc_commands.cpp to it.
class gpolygon;
class GeometrySelection;

// The first polygon of the current document's list with the same vertices
// as the polygon of the selection; null when none or when the selection is
// not a polygon's.
gpolygon* geo_polygon_find_same(GeometrySelection* selection);
// Records that the selection's area object now belongs to the document
// (its area flag); nothing until the selection classes land.
void geo_selection_set_area_flag(GeometrySelection* selection);
