// The points that the ROOT and ISECT integrals offer as limits: where the
// chosen graph crosses or touches the x-axis, or another Y= graph, inside
// the window, found by the analyses' search.
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/gsolv/gsolv_search.h"
#include "firmware/graph/integral/graph_integral.h"
#include "firmware/graph/trace/graph_trace.h"
#include "registry/key_codes.h"

namespace {
constexpr uint32_t kOfX = 0x100, kRefused = 0xA880;
}  // namespace

int gscr_integral_limit_points(GraphScreen* s, int index, int sub, uint32_t variant, BcdReal* points, int room) {
  GraphFuncTableEntry* table = graph_func_table(s);
  if (!table || room <= 0) return 0;
  GsolvTarget target = {s, index, sub < 1 ? 1 : sub, -1, {}};
  if (variant == KEY_INTEGRAL_ROOT) return gsolv_search(target, GSOLV_ROOTS, points, room);
  int count = 0;
  for (int k = 0; k < kGraphTableMax && table[k].style != 0 && count < room; ++k) {
    if (k == index || !(table[k].type & kOfX) || (table[k].type & kRefused)) continue;
    target.other = k;
    const int n = gsolv_search(target, GSOLV_ROOTS, points + count, room - count);
    if (n < 0) return n;
    count += n;
  }
  using namespace plot_real;
  R a, b;
  graph_col_to_world_x(3, &s->plot_window, s->flags, &a);
  graph_col_to_world_x(4, &s->plot_window, s->flags, &b);
  return gsolv_sort_unique(points, count, op(b, kSub, a));
}
