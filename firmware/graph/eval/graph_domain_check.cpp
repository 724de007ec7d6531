// Whether a T or theta value lies inside the range a parametric or polar
// entry is drawn over: its own domain, else Tmin..Tmax in the direction of
// the pitch.
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/eval/graph_domain_limit.h"
#include "firmware/graph/eval/graph_eval.h"

namespace {
using namespace plot_real;
constexpr uint16_t kOutside = PLOT_X_UNDEFINED | PLOT_Y_UNDEFINED;

uint16_t between(const R& t, const R& lo, const R& hi) {
  return holds(t, kLess, lo) || holds(t, kGreater, hi) || is_error(t) ? kOutside : 0;
}

uint16_t in_window(const R& t, const PlotWindow& p) {
  return holds(p.tpitch, kLess, zero()) ? between(t, p.tmax, p.tmin) : between(t, p.tmin, p.tmax);
}
}  // namespace

uint16_t graph_t_in_domain(const BcdReal* t, const GraphScreen* screen, int index) {
  const GraphFuncTableEntry* table = graph_func_table(screen);
  R lo, hi;
  if (table && (table[index].type & GFT_DOMAIN) && graph_domain_limit(index, table, 0, &lo) &&
      graph_domain_limit(index, table, 1, &hi))
    return between(*t, lo, hi);
  return in_window(*t, screen->plot_window);
}

uint16_t graph_param_in_domain(const BcdReal* t, const GraphScreen* screen, const GraphFuncTableEntry* entry) {
  const GraphFuncTableEntry* table = graph_func_table(screen);
  const int index = table && entry >= table && entry < table + kGraphTableSlots ? static_cast<int>(entry - table) : 0;
  // An entry outside the screen's table has no domain of its own.
  if (!table || entry != table + index) return in_window(*t, screen->plot_window);
  return graph_t_in_domain(t, screen, index);
}
