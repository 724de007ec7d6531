#pragma once
// The document side of the Geometry menu commands: each reads the
// document's selection object, takes an undo point before its first
// change, builds the new objects and relations and brings the document up
// to date. An unfitting selection shows the command's message box and
// changes nothing beyond the undo point. None saves the document; the
// front end does.
#include <cstdint>

#include "firmware/geometry/numerics/number/geo_number.h"

class GeometryDocument;
class gobject;

namespace geo_model {
// The perpendicular bisector of one segment's ends or of two points.
bool geo_cmd_perp_bisector(GeometryDocument* doc);
// A new point at the middle of one segment or two points, tied to them.
bool geo_cmd_midpoint(GeometryDocument* doc);
// The line through the selected point at the angle to the selected line
// (0: parallel, pi/2: perpendicular); any other selection does nothing.
// Whether the line was made.
bool geo_cmd_line_at_angle(GeometryDocument* doc, const BcdWork& angle);
// Crossing points of two lines, a line and a circle, or two circles;
// always makes its points when the selection fits.
bool geo_cmd_intersection(GeometryDocument* doc);
// The bisectors of two lines, or of two segments (one when they share an
// end).
bool geo_cmd_angle_bisector(GeometryDocument* doc);
// Selected objects become invisible.
void geo_cmd_hide(GeometryDocument* doc);
// The selected objects to the end (front 1: drawn last) or to the start of
// the display list, keeping their relative order; a selected area's polygon
// goes with them, after them.
void geo_cmd_restack(GeometryDocument* doc, int32_t front);
// Defined, visible texts, expressions and measurements to the end of the
// display list.
void geo_cmd_texts_to_front(GeometryDocument* doc);
// Animations (points kept on their curves) and traces go, then pins and
// fixed sizes of every object (the recipes are rebuilt at the next update).
void geo_cmd_clear_constraints(GeometryDocument* doc);
// An angle mark and its label on two lines or two segments, linked, the
// mark on another side than an earlier mark of the same pair (in
// geo_annotation_commands.cpp).
void geo_cmd_attached_angle(GeometryDocument* doc);
}  // namespace geo_model

// Every selected object (all but polygons when nothing fits) makes its
// image under the transformation object, in mapped colours. A selected
// semicircle's chord and end segment are not imaged on their own (its
// image brings its own); the outline of an area of the document gives an
// image area as well.
void geo_doc_transform_selection(GeometryDocument* doc, gobject* transform);
// The colour of an image: 0->2, 1->3, 2->1, 3->4, 4->6, 5->0, 6->5, else 0.
int32_t geo_image_colour(int32_t colour);
