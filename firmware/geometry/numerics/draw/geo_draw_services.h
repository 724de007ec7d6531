#pragma once
// What the drawing layer asks of the Geometry editor above it.
//
// translucent: 1 when fills are to be translucent, that is when the current
// document shows a background picture and the editor's view reports mode
// 16. Unset (before the editor fills it in), fills are never translucent.
struct GeoDrawServices {
  int (*translucent)();
};
extern GeoDrawServices geo_draw_services;

// The answer of the hook, 0 when it is unset.
int geo_draw_translucent();
