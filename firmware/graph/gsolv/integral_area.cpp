// The area an integral on a graph shades: under one graph, or between two
// (the sum of the magnitudes of the integrals of their difference over the
// pieces between their crossings), and its lines after the shading.
#include <algorithm>

#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/gsolv/gsolv.h"
#include "firmware/graph/gsolv/gsolv_search.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "registry/error_codes.h"

namespace {
using namespace plot_real;
constexpr int kMaxCuts = 64;

void ordered(const BcdReal& a, const BcdReal& b, BcdReal* lo, BcdReal* hi) {
  const bool swap = holds(a, kGreater, b);
  *lo = swap ? b : a;
  *hi = swap ? a : b;
}

int between(GraphScreen* s, int index, int other, const BcdReal& lo, const BcdReal& hi, CalcValue* value) {
  const GsolvTarget target = {s, index, 1, other, {}};
  static BcdReal cuts[kMaxCuts + 2];
  const int n = gsolv_search(target, GSOLV_ROOTS, cuts + 1, kMaxCuts);
  if (n < 0) return -n;
  // The crossings strictly inside the limits, with the limits around them.
  int m = 0;
  cuts[m++] = lo;
  for (int k = 1; k <= n; ++k)
    if (holds(cuts[k], kGreater, lo) && holds(cuts[k], kLess, hi)) cuts[m++] = cuts[k];
  cuts[m++] = hi;
  R sum = zero();
  for (int k = 0; k + 1 < m; ++k) {
    CalcValue piece = {};
    if (!gsolv_integrate(target, cuts[k], cuts[k + 1], &piece)) return piece.b[1] ? piece.b[1] : ERR_SYNTAX;
    R v;
    std::copy(piece.b, piece.b + 12, v.bytes);
    sum = op(sum, holds(v, kLess, zero()) ? kSub : kAdd, v);
  }
  *value = {};
  std::copy(sum.bytes, sum.bytes + 12, value->b);
  return 0;
}
}  // namespace

int gsolv_area(GraphScreen* s, int index, int other, const BcdReal* first, const BcdReal* second, CalcValue* value) {
  BcdReal lo, hi;
  ordered(*first, *second, &lo, &hi);
  if (!sbar_busy_shown()) sbar_busy_show_once();
  if (other >= 0 && other != index) return between(s, index, other, lo, hi, value);
  const uint8_t* text = graph_entry_text(graph_func_table(s) + index);
  return text ? gsolv_integral(text, value, s, &lo, &hi, 0, 1, nullptr) : ERR_SYNTAX;
}

void gsolv_show_area(GraphScreen* s, int index, int other) {
  BcdReal lo, hi;
  ordered(s->zoom[0], s->zoom[1], &lo, &hi);
  CalcValue value = {};
  if (gsolv_area(s, index, other, &lo, &hi, &value) == 0)
    gsolv_show_integral_result(&value, &lo, &hi, 1);
  else
    gsolv_show_integral_error(&lo, &hi);
}
