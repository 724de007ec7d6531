// A parsed domain recorded on its entry: the state bits the drawers read,
// and for parametric and polar graphs the T range narrowed to it.
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/count/graph_count.h"
#include "registry/error_codes.h"

namespace {
using namespace plot_real;
constexpr int32_t kTraceTableLeft = 44, kTraceTableRight = 339;

void set_bits(GraphFuncTableEntry* e, uint8_t bits) { e->cell_tail |= uint32_t{bits} << 8; }
const R& lesser(const R& a, const R& b) { return holds(b, kLess, a) ? b : a; }
const R& greater(const R& a, const R& b) { return holds(b, kGreater, a) ? b : a; }
}  // namespace

int graph_domain_set(GraphScreen* screen, GraphFuncTableEntry* e, const BcdReal& start, const BcdReal& end) {
  e->type |= GFT_DOMAIN;
  e->cell_tail &= ~0xFF00u;
  const bool param = e->type & 0x400;
  if (param && holds(screen->plot_window.tpitch, kLess, zero())) set_bits(e, GDOM_PITCH_NEGATIVE);
  if (holds(end, kLess, start)) {
    set_bits(e, GDOM_REVERSED);
    return ERR_WRONG_ARGUMENT_SIZE;
  }
  if (holds(start, kEqual, end)) set_bits(e, GDOM_POINT);
  if (param)
    graph_domain_narrow_t(screen, start, end);
  else
    graph_domain_place(screen, e, start, end);
  return 0;
}

void graph_domain_narrow_t(GraphScreen* screen, const BcdReal& start, const BcdReal& end) {
  PlotWindow& p = screen->plot_window;
  if (holds(p.tpitch, kLess, zero())) {
    // T runs down from Tmin to Tmax: the domain's end comes first.
    p.tmin_work = lesser(p.tmin, end);
    p.tmax_work = greater(p.tmax, start);
  } else {
    p.tmin_work = greater(p.tmin, start);
    p.tmax_work = lesser(p.tmax, end);
  }
}

void graph_domain_place(const GraphScreen* screen, GraphFuncTableEntry* e, const BcdReal& start, const BcdReal& end) {
  const PlotWindow& p = screen->plot_window;
  const bool of_y = (e->type & 0x300) == 0x200;
  R low = of_y ? p.ymin : p.xmin, high = of_y ? p.ymax : p.xmax;
  const bool reversed = screen->flags & (of_y ? GSCR_Y_REVERSED : GSCR_X_REVERSED);
  if (!of_y && (screen->flags & (1u << 4))) {
    // The trace table covers part of the screen: the visible range ends at
    // its edge (or starts there when it stands on the left).
    R edge;
    const bool table_left = screen->flags & (1u << 3);
    graph_col_to_world_x(table_left ? kTraceTableRight : kTraceTableLeft, &p, screen->flags, &edge);
    (table_left ? low : high) = edge;
  }
  if (reversed) {
    const R t = low;
    low = high;
    high = t;
  }
  const bool start_before = holds(start, kLess, low), start_beyond = holds(start, kGreater, high);
  const bool end_before = holds(end, kLess, low), end_beyond = holds(end, kGreater, high);
  if (end_before || start_beyond)
    set_bits(e, GDOM_OUTSIDE);
  else if (start_before && end_beyond)
    set_bits(e, GDOM_COVERS);
  else if (start_before)
    set_bits(e, GDOM_START_BEFORE);
  else
    set_bits(e, end_beyond ? GDOM_START_INSIDE : GDOM_START_INSIDE | GDOM_END_INSIDE);
}
