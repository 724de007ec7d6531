// The hit test of the 2-D layout.
#include "firmware/expr/mathio/layout/layout_hit.h"

#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/expr/mathio/layout/mathio_layout.h"

namespace {
struct HitTest {
  const uint8_t* from;
  const uint8_t* to;
  int x, y;  // the cursor's left edge and reference line
  const uint8_t* best;
  int dx, dy;
};
HitTest g_hit;

int distance(int a, int b) { return a > b ? a - b : b - a; }

// The whole buffer laid out in one pass, at the measure's origin.
bool lay_out_buffer(uint8_t pass) {
  mathio_layout_reset();
  g_math_layout.pass = pass;
  MathBox box = {};
  return mathio_layout(g_math_edit.buffer, &box, 0, kMathMaxHeight) != nullptr;
}
}  // namespace

void mathio_hit_consider(const uint8_t* p, int x, int y) {
  HitTest& h = g_hit;
  if (p < h.from || p > h.to) return;
  const int dx = distance(x, h.x), dy = distance(y, h.y);
  if (h.best && (dy > h.dy || (dy == h.dy && dx >= h.dx))) return;
  h.best = p;
  h.dx = dx;
  h.dy = dy;
}

const uint8_t* mathio_nearest_position(const uint8_t* from, const uint8_t* to) {
  if (!lay_out_buffer(MATH_PASS_TRACK) || !g_math_layout.cursor_found) return from;
  const MathLayoutState& s = g_math_layout;
  g_hit = {from, to, s.cursor_x, s.cursor_top + (s.cursor_font == kMathSmallFont ? 7 : 9), nullptr, 0, 0};
  const bool laid_out = lay_out_buffer(MATH_PASS_HIT);
  const uint8_t* best = g_hit.best;
  g_hit = {};
  return laid_out && best ? best : from;
}
