// The search for a point of a graph on the screen, by graph kind: a graph
// that has none cannot be chosen.
#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/eval/graph_domain_limit.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "registry/key_codes.h"

namespace {
using namespace plot_real;
// Either bit alone is enough to keep a point from counting as defined.
constexpr uint16_t kUndefined = PLOT_X_UNDEFINED | PLOT_Y_UNDEFINED;

R real_of(const CalcValue& v) {
  R r;
  std::memcpy(r.bytes, v.b, 12);
  return r;
}

// The state of one search. defined stays set once any tried point has had two defined coordinates,
// so after a failed search it tells a graph lying off the area from one without values.
struct Search {
  GraphScreen* s;
  GraphFuncTableEntry* e;
  uint16_t sub;
  bool defined = false;
  int32_t column = 0, row = 0;

  // One point: true when it lies inside the area.
  bool place(const R& x, const R& y) {
    int32_t c = 0, r = 0;
    // Both conversions run whatever the first returns, so the flags of the two coordinates are
    // judged together.
    const uint16_t out = graph_x_to_col(&x, &s->plot_window, &c, s->flags) | graph_y_to_row(&y, &s->plot_window, &r);
    if (out == 0) {
      column = c, row = r;
      return true;
    }
    if (!(out & kUndefined)) defined = true;
    return false;
  }
};

// The pixel span of the domain limits, or the whole span.
void span(const Search& f, int index, bool of_y, int32_t* first, int32_t* last) {
  // In half width the search ends at the half's right column, so points beyond it are not tried.
  const int32_t right = (f.s->flags & GSCR_HALF_WIDTH) ? kPlotHalfRightColumn : kPlotRightColumn;
  *first = of_y ? kPlotTopRow : kPlotLeftColumn;
  *last = of_y ? kPlotBottomRow : right;
  if (!(f.e->type & GFT_DOMAIN)) return;
  const GraphFuncTableEntry* t = graph_func_table(f.s);
  R lo, hi;
  if (!graph_domain_limit(index, t, 0, &lo) || !graph_domain_limit(index, t, 1, &hi)) return;
  int32_t a = *first, b = *last;
  if (of_y) {
    // A limit off the area moves to an edge: below ymin to the bottom row, otherwise to the top.
    // Rows count downwards, so the lower limit usually gives the larger row, and the ends are put
    // in order afterwards.
    if (graph_y_to_row(&lo, &f.s->plot_window, &a)) a = holds(lo, kLess, f.s->plot_window.ymin) ? *last : *first;
    if (graph_y_to_row(&hi, &f.s->plot_window, &b)) b = holds(hi, kLess, f.s->plot_window.ymin) ? *last : *first;
  } else {
    if (graph_x_to_col(&lo, &f.s->plot_window, &a, f.s->flags))
      a = holds(lo, kLess, f.s->plot_window.xmin) ? *first : *last;
    if (graph_x_to_col(&hi, &f.s->plot_window, &b, f.s->flags))
      b = holds(hi, kLess, f.s->plot_window.xmin) ? *first : *last;
  }
  *first = a < b ? a : b;
  *last = a < b ? b : a;
}

// 1 found, 0 none, -1 an evaluation error shown.
int search(Search& f, int index) {
  const uint32_t type = f.e->type;
  CalcValue x = {}, y = {};
  if (type & 0x800) {
    for (uint32_t row = 1; row <= f.e->rows; ++row) {
      // Rows count from 1, and the first one that cannot be read ends the search without an error.
      if (graph_table_point(f.s, index, row, &x, &y) != 0) break;
      if (f.place(real_of(x), real_of(y))) return 1;
    }
    return 0;
  }
  if (type & 0x300) {
    // Only 0x200 without 0x100 makes y the variable. The walk then goes over pixel rows, and the
    // evaluated value is placed as x.
    const bool of_y = (type & 0x300) == 0x200;
    int32_t first, last;
    span(f, index, of_y, &first, &last);
    for (int32_t p = first; p <= last; ++p) {
      R v;
      if (of_y)
        graph_row_to_world_y(p, &f.s->plot_window, &v);
      else
        graph_col_to_world_x(p, &f.s->plot_window, f.s->flags, &v);
      if (const int code = graph_eval_func_at(&v, &y, f.s, f.e, f.sub)) return gscr_report_error(code), -1;
      if (of_y ? f.place(real_of(y), v) : f.place(v, real_of(y))) return 1;
    }
    return 0;
  }
  const PlotWindow& p = f.s->plot_window;
  R t = p.tmin, end = p.tmax, pitch = p.tpitch;
  if (type & GFT_DOMAIN) {
    const GraphFuncTableEntry* table = graph_func_table(f.s);
    graph_domain_limit(index, table, 0, &t);
    graph_domain_limit(index, table, 1, &end);
    // With a domain the walk runs from its lower to its upper bound, so a negative pitch from the
    // window is turned round.
    if (holds(pitch, kLess, zero())) pitch = op(zero(), kSub, pitch);
  }
  // A zero pitch would leave t where it is, and the walk would repeat one point until the guard
  // ran out.
  if (is_zero(pitch) || is_error(pitch)) return 0;
  const bool down = holds(pitch, kLess, zero());
  for (int guard = 0; guard < 100000; ++guard) {
    // The comparison is strict, so the end itself is still tried: 0 to 6 by 2 evaluates 0, 2, 4
    // and 6, and stops at 8.
    if (down ? holds(end, kGreater, t) : holds(end, kLess, t)) break;
    if (const int code = graph_eval_param_at(&t, &x, &y, f.s, f.e, f.sub)) return gscr_report_error(code), -1;
    if (f.place(real_of(x), real_of(y))) return 1;
    t = op(t, kAdd, pitch);
  }
  return 0;
}
}  // namespace

int gscr_find_visible_point(GraphScreen* s, int32_t* column, int32_t* row, int index, int sub, uint32_t command) {
  GraphFuncTableEntry* table = graph_func_table(s);
  if (!table) return 1;
  expr_arm_breaks();
  sbar_busy_show_once();
  Search f{s, &table[index], static_cast<uint16_t>(sub)};
  const int found = search(f, index);
  if (found < 0) return -1;
  if (found) {
    *column = f.column, *row = f.row;
    return 0;
  }
  // Here 0 is returned without writing *column and *row, so a caller needing a position must set
  // them beforehand.
  return f.defined || command == KEY_MODIFY ? 0 : 1;
}
