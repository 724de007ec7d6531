#pragma once
// Names, axis labels and measured values beside points: token texts drawn
// in the medium font, and the placement of their 13-pixel-high label boxes
// around a point. Texts are expanded into display text of at most 63 bytes.
#include <cstdint>

#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/kernel/cp_rect.h"

// Draws the text with its top left at the rectangle's left and top (16-bit),
// white behind it; nothing when top is outside 0..187. A text starting left
// of the screen starts at its first character that begins at x 0 or right.
void geo_draw_text(const char* text, const CPRect& position, int mode, int colour);
// The width in pixels of the text's display form in the medium font.
int32_t geo_label_width(const char* text);
// The label box of the text at p: code 0-7 the positions above, right,
// below, left, above left, above right, below left and below right of p with
// the gap d; 8 chosen by geo_label_code_auto; any other code 0,0,0,0.
CPRect geo_draw_label(const GeoDrawContext& context, const char* text, const GeoPoint& p, int code, int32_t d);
// Toward the middle of the view.
int geo_label_code_auto(const GeoDrawContext& context, const GeoPoint& p);
// Away from the direction (radians, in [0, 2 pi)), rounded to eighths of a turn.
int geo_label_code_for_direction(const BcdWork& angle);
// Away from the middle of the view: what point names use.
int geo_label_code_for_point(const GeoDrawContext& context, const GeoPoint& p);
// A point's name at its label box, when the box meets the window.
void geo_draw_point_label(const GeoDrawContext& context, const GeoPoint& p, const char* text, int colour);
