#pragma once
// Outlines in the Geometry views: lines between pixels in the context's
// line width, segments, infinite lines and rays cut to the view, arc marks,
// circles and rings. World geometry is clipped in world coordinates, then
// converted with the context; one-pixel lines go through the screen layer's
// shape routine, thick lines and rings straight into the video memory.
// Colours are palette indexes.
#include <cstdint>

#include "firmware/geometry/numerics/clip/geo_clip.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"

// Width 1: the shape routine's line (clipped to the screen only); any other
// width, 0 included: geo_draw_thick_line_px in the context's window.
void geo_draw_line_px(const GeoDrawContext& context, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int colour);
// Horizontal and vertical lines as `width` stacked one-pixel lines (clipped
// to the screen only); any other line pixel by pixel, width + 1 pixels
// across its minor axis (one pixel for width 0 and 1), inside `window`.
void geo_draw_thick_line_px(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CPRect& window, int colour,
                            int32_t width);
void geo_draw_thick_hline_px(int32_t x1, int32_t x2, int32_t y, int colour, int32_t width);
void geo_draw_thick_vline_px(int32_t y1, int32_t y2, int32_t x, int colour, int32_t width);

// From a to b without clipping in the world.
void geo_draw_line_unclipped(const GeoDrawContext& context, const GeoPoint& a, const GeoPoint& b, int colour);
// The part of the segment inside the view.
void geo_draw_segment(const GeoDrawContext& context, const GeoSegment& segment, int colour);
// The part of the line a x + b y + c = 0 inside the view.
void geo_draw_line(const GeoDrawContext& context, const BcdWork& a, const BcdWork& b, const BcdWork& c, int colour);
// The ray from p along (b, -a), up to where it leaves the view.
void geo_draw_ray(const GeoDrawContext& context, const GeoPoint& p, const BcdWork& a, const BcdWork& b,
                  const BcdWork& c, int colour);
// Where that ray leaves the view (on the top or bottom edge when |a| > |b|,
// else on the left or right one): 1 and *exit, or 0 when p lies beyond
// that edge already.
int32_t geo_ray_exit_point(const GeoDrawContext& context, const GeoPoint& p, const BcdWork& a, const BcdWork& b,
                           const BcdWork& c, GeoPoint* exit);
// Six chords from p0 around centre from angle a1 to a2 (counter-clockwise).
void geo_draw_arc_chords(const GeoDrawContext& context, const GeoPoint& p0, const GeoPoint& centre, const BcdWork& a1,
                         const BcdWork& a2, int colour);
// A circle in the line width: a ring of pixels below a pixel radius of 384,
// 36 chords from there on.
void geo_draw_circle(const GeoDrawContext& context, const GeoPoint& centre, const BcdWork& r, int colour);
// The ring of outer radius `outer` running `width` pixels inward (a disc
// when width >= outer), inside the context's window.
void geo_draw_ring_px(const GeoDrawContext& context, int32_t cx, int32_t cy, int32_t outer, int colour, int32_t width);
