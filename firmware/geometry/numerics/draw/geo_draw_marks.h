#pragma once
// Marks that the Geometry editor toggles over the picture (selection boxes,
// handles, the frame of a label): every pixel is drawn with exclusive or, so
// drawing a mark twice at the same place restores the picture.
#include <cstdint>

#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/kernel/cp_rect.h"

// Mode 0: the outlines at distances 6 to 9 from (x, y) inverted; any other
// mode: a checkerboard of inverted pixels over the 19 x 19 square.
void geo_clear_box9(const GeoPixel& at, int mode);
// The 13 x 13 square around (x, y) inverted.
void geo_clear_box6(const GeoPixel& at);
// The same at a world point, nothing when it lies outside the view.
void geo_clear_box9_at(const GeoDrawContext& context, const GeoPoint& p, int mode);
void geo_clear_box6_at(const GeoDrawContext& context, const GeoPoint& p);
// Three rings around a label box: inverted lines in mode 0, every second
// pixel inverted in any other mode.
void geo_mark_rect_frame(const CPRect& rect, int mode);
