// The ranges a trace point keeps to: a function's own domain, the window,
// and the parameter range of parametric and r= graphs.
#include <cstring>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/eval/graph_domain_limit.h"
#include "firmware/graph/trace/graph_trace.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/typed/typed.h"
#include "registry/error_codes.h"

namespace {
using namespace plot_real;
constexpr uint16_t kOutside = 0x3000;
constexpr uint8_t kDrawingKindTable = 12;

// Null when there is no table or the index is out of bounds, so callers test the result before
// using it.
const GraphFuncTableEntry* entry_of(const GraphScreen* s, int index) {
  const GraphFuncTableEntry* t = graph_func_table(s);
  return t && index >= 0 && index < kGraphTableMax ? t + index : nullptr;
}

// Both limits must be found. lo may already be written when the second one fails, so the values
// count only on true.
bool own_range(const GraphScreen* s, int index, R* lo, R* hi) {
  const GraphFuncTableEntry* e = entry_of(s, index);
  if (!e || !(e->type & GFT_DOMAIN)) return false;
  const GraphFuncTableEntry* t = graph_func_table(s);
  return graph_domain_limit(index, t, 0, lo) && graph_domain_limit(index, t, 1, hi);
}

// Expects lo not above hi; with the two reversed, the second test would bring the result to hi.
void clamp(R* v, const R& lo, const R& hi) {
  if (holds(*v, kLess, lo)) *v = lo;
  if (holds(*v, kGreater, hi)) *v = hi;
}

// Puts the bounds in order first, because a window may run backwards: 0 lies between 5 and -5.
// Both ends count as inside.
bool between(const R& v, R lo, R hi) {
  if (holds(lo, kGreater, hi)) {
    const R t = lo;
    lo = hi, hi = t;
  }
  return !holds(v, kLess, lo) && !holds(v, kGreater, hi);
}
}  // namespace

// Gives -1 and leaves x and the column alone if the graph has no own range. Otherwise x is held to
// the range first and to the window second, so the window wins where they differ.
int gscr_clamp_own_range_x(BcdReal* x, int32_t* column, const GraphScreen* s, int index) {
  R lo, hi;
  if (!own_range(s, index, &lo, &hi)) return -1;
  clamp(x, lo, hi);
  const PlotWindow& p = s->plot_window;
  const int32_t right = (s->flags & GSCR_HALF_WIDTH) ? kPlotHalfRightColumn : kPlotRightColumn;
  graph_x_to_col(x, &p, column, s->flags);
  // At or past an edge the column is set to that edge, and x changes only if it is beyond the
  // window. In a window from -5 to 5 with a range up to 8, x = 8 lands on the right column and
  // takes that column's value.
  if (*column <= kPlotLeftColumn || *column >= right) {
    *column = *column <= kPlotLeftColumn ? kPlotLeftColumn : right;
    const bool reversed = s->flags & GSCR_X_REVERSED;
    // In a reversed window xmax is the smaller end, so the two limits trade places.
    const R& low = reversed ? p.xmax : p.xmin;
    if (holds(*x, kLess, low)) *x = low;
    if (holds(*x, kGreater, reversed ? p.xmin : p.xmax)) graph_col_to_world_x(*column, &p, s->flags, x);
  }
  return 0;
}

// The same steps as for x, on rows, which grow downward. There is no reversed case: ymin is taken
// as the smaller end.
int gscr_clamp_own_range_y(BcdReal* y, int32_t* row, const GraphScreen* s, int index) {
  R lo, hi;
  if (!own_range(s, index, &lo, &hi)) return -1;
  clamp(y, lo, hi);
  const PlotWindow& p = s->plot_window;
  graph_y_to_row(y, &p, row);
  if (*row <= kPlotTopRow || *row >= kPlotBottomRow) {
    *row = *row <= kPlotTopRow ? kPlotTopRow : kPlotBottomRow;
    if (holds(*y, kLess, p.ymin)) *y = p.ymin;
    if (holds(*y, kGreater, p.ymax)) graph_row_to_world_y(*row, &p, y);
  }
  return 0;
}

uint16_t gscr_point_in_window(const GraphScreen* s, const BcdReal* value, int index) {
  const GraphFuncTableEntry* e = entry_of(s, index);
  if (!e || is_error(*value)) return kOutside;
  R lo, hi;
  if (own_range(s, index, &lo, &hi) && (holds(*value, kLess, lo) || holds(*value, kGreater, hi))) return kOutside;
  const PlotWindow& p = s->plot_window;
  // The value is an x for entries with bit 0x100 and a y for the others, which decides the pair of
  // window limits it is compared with.
  const bool of_x = e->type & 0x100;
  return between(*value, of_x ? p.xmin : p.ymin, of_x ? p.xmax : p.ymax) ? 0 : kOutside;
}

// start and end are filled even when t is null. With a negative pitch the range runs downward and
// start is the larger end: from 10 to 0, a T of 12 becomes 10 and -1 becomes 0.
void gscr_param_clamp_t(const GraphScreen* s, BcdReal* t, BcdReal* start, BcdReal* end, int index) {
  const PlotWindow& p = s->plot_window;
  if (!own_range(s, index, start, end)) *start = p.tmin, *end = p.tmax;
  if (!t) return;
  if (!holds(p.tpitch, kLess, zero())) {
    if (holds(*t, kLess, *start)) *t = *start;
    if (holds(*t, kGreater, *end)) *t = *end;
  } else {
    if (holds(*t, kGreater, *start)) *t = *start;
    if (holds(*t, kLess, *end)) *t = *end;
  }
}

int gscr_param_step_index(const GraphScreen* s, int index, const BcdReal* t, int16_t* out) {
  R start, end;
  gscr_param_clamp_t(s, nullptr, &start, &end, index);
  // Adding 0.5 before val_intg rounds to the nearest step: start 0, pitch 0.1 and T 0.26 give 2.6
  // + 0.5 = 3.1, so step 3.
  const R q = op(op(op(*t, kSub, start), kDiv, s->plot_window.tpitch), kAdd, num_real_from_text("0.5"));
  CalcValue v = {}, w = {};
  std::memcpy(v.b, q.bytes, 12);
  val_intg(&v, &w, 0);
  R whole;
  std::memcpy(whole.bytes, w.b, 12);
  // Checked while still decimal, because the narrowing to 16 bits below would wrap silently. On
  // failure *out is not written.
  if (is_error(whole) || holds(whole, kLess, integer(-32768)) || holds(whole, kGreater, integer(32767)))
    return ERR_OUT_OF_DOMAIN;
  BcdWork work;
  num_to_work(&whole, &work);
  int32_t n = 0;
  bcd_to_int32(&work, &n);
  *out = static_cast<int16_t>(n);
  return 0;
}

int gscr_all_functions_of_x(const GraphScreen* s, uint32_t command) {
  // A split screen (half width, or graph beside graph or table) never
  // scrolls, whichever half this screen draws.
  const bool whole_width = !(s->flags & GSCR_HALF_WIDTH) && ((s->arrangement >> 2) & 3) == 0;
  if (!whole_width || command == GTRACE_UPPER_LIMIT || command == GTRACE_STAT_PICK) return 0;
  if (kern_is_current_app("@PICTPLT")) return 0;
  const GraphFuncTableEntry* t = graph_func_table(s);
  if (!t) return 0;
  // The table ends at the first entry without a style. One entry that is not a plain function of x
  // is enough for 0; a table with no entries gives 1.
  for (int k = 0; k < kGraphTableMax && t[k].style; ++k)
    if (!(t[k].type & 0x100) || (t[k].type & 0x800) || (t[k].kind & 0x3F) == kDrawingKindTable) return 0;
  return 1;
}
