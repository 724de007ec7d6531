// The start state of an integral's X range against the window, compared in
// screen direction ("before" is to the left on the screen).
#include <cstring>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/count/graph_count.h"
#include "host/core/calc_ram.h"

namespace {
using namespace plot_real;

// Picks the state in which an integral's shading starts, from its two stored bounds and the
// window. The range kind selects the rule, and comparisons of position go through a direction
// flag, so one set of rules serves a normal and a reversed X axis. When shading lies outside two
// bounds, a gap too narrow to show counts as none.
struct Direction {
  bool reversed;
  bool before(const R& a, const R& b) const { return holds(a, reversed ? kGreater : kLess, b); }
  bool after(const R& a, const R& b) const { return holds(a, reversed ? kLess : kGreater, b); }
};

R absolute(const R& x) { return holds(x, kLess, zero()) ? op(zero(), kSub, x) : x; }

// Shading outside two bounds that fall within about one pixel column:
// whether the whole gap lies between two sample columns.
bool gap_between_columns(const PlotWindow& p, const Direction& dir, const R& lo, const R& hi) {
  const R d = absolute(op(hi, kSub, lo));
  if (is_error(d)) return false;
  const R w = absolute(p.xdot);
  if (holds(w, kGreater, d)) return true;
  if (!holds(d, kLess, op(w, kAdd, w)) || !dir.before(lo, p.xmax) || is_zero(p.xdot)) return false;
  // With xmin 0, xdot 1 and bounds 1.2 and 2.4, s goes from 0.5 to 1.5, stops there and steps once
  // more to 2.5; 2.4 lies before it, so the result is true. An upper bound of 2.6 gives false.
  R s = op(p.xmin, kAdd, op(p.xdot, kDiv, integer(2)));
  // The walk covers the screen once at most.
  for (int k = 0; k <= kPlotSteps + 1 && dir.before(s, lo); ++k) s = op(s, kAdd, p.xdot);
  s = op(s, kAdd, p.xdot);
  return dir.before(hi, s);
}

uint8_t start_state(const PlotWindow& p, const Direction& dir, uint32_t kind, const R& b0, const R& b1) {
  // Takes the stored bounds as ascending: on a reversed axis the second one is further left.
  const R& lo = dir.reversed ? b1 : b0;
  const R& hi = dir.reversed ? b0 : b1;
  switch (kind) {
    case 0x00:
      if (dir.before(b0, p.xmin)) return GRANGE_NOTHING;
      return dir.after(b0, p.xmax) ? GRANGE_ALL : GRANGE_SHADING;
    case 0x10:
      if (dir.before(b0, p.xmin)) return GRANGE_ALL;
      return dir.after(b0, p.xmax) ? GRANGE_NOTHING : GRANGE_WAITING;
    case 0x20:
      if (dir.before(hi, p.xmin) || dir.after(lo, p.xmax)) return GRANGE_NOTHING;
      // In a window from -5 to 5, bounds 1 and 3 wait, -8 and 3 start shaded, -8 and 8 shade
      // everything.
      if (!dir.before(lo, p.xmin)) return GRANGE_WAITING;
      return dir.after(hi, p.xmax) ? GRANGE_ALL : GRANGE_SHADING;
    default:
      if (holds(lo, kEqual, hi) || gap_between_columns(p, dir, lo, hi)) return GRANGE_ALL;
      if (dir.before(hi, p.xmin) || dir.after(lo, p.xmax)) return GRANGE_ALL;
      if (!dir.before(lo, p.xmin)) return GRANGE_SHADING;
      if (!dir.after(hi, p.xmax)) return GRANGE_WAITING;
      return GRANGE_NOTHING;
  }
}
}  // namespace

void graph_range_place(GraphScreen* screen, int index) {
  GraphFuncTableEntry* e = graph_func_table(screen) + index;
  const auto* bounds = e->rows ? static_cast<const uint8_t*>(hnd_to_ptr(e->rows)) : nullptr;
  if (!bounds) return;
  R b0, b1;
  std::memcpy(b0.bytes, bounds, 12);
  std::memcpy(b1.bytes, bounds + 12, 12);
  const Direction dir{(screen->flags & GSCR_X_REVERSED) != 0};
  const uint8_t state = start_state(screen->plot_window, dir, e->type & GFT_RANGE_KIND, b0, b1);
  // Byte 1 must survive: the tail parse may have put domain bits or a substitution letter there.
  e->cell_tail = (e->cell_tail & ~0xFFu) | state;
}
