#pragma once
// The holder of the Geometry drawing view: the view itself, its drawing
// context, the display mode, the pixel rectangle of the drawing area and
// whether a repaint is pending.
#include <cstdint>

#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/numerics/kernel/cp_rect.h"
#include "firmware/geometry/numerics/memory/geo_heap.h"

class SimpleGeometryView;

struct GeoViewHolder : GeoHeapObject {
  SimpleGeometryView* view = nullptr;  // owned
  GeoDrawContext* context = nullptr;   // owned
  uint32_t display_mode = 0;
  uint8_t repaint_pending = 1;
  CPRect pixels{};
};

// No view yet, a drawing context for the default window on the rectangle,
// display mode 0, repaint pending.
void geo_view_holder_init(GeoViewHolder* holder, const CPRect& pixels);
// Deletes the view and the context.
void geo_view_holder_release(GeoViewHolder* holder);
// Display mode 0 clears view option bits 0, 1 and 4; 1 sets bit 0 and
// clears 1 and 4; 2 sets bits 0 and 4 and clears bit 1.
void geo_view_holder_apply_mode(GeoViewHolder* holder);
// The view shows the window (x from left to right, y from bottom to top);
// its steps and the context follow. flag 1: the context at once.
void geo_view_set_window(GeoViewHolder* holder, const NumRect& window, int32_t flag);
