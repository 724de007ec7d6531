// The points that the ROOT and ISECT integrals offer as limits: where the
// chosen graph crosses the x-axis, or another Y= graph, inside the window.
// Each pixel column is tried; a change of sign between two columns is
// narrowed by halving to the point.
#include <cstring>

#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/integral/graph_integral.h"
#include "firmware/graph/select/graph_select.h"
#include "firmware/graph/trace/graph_trace.h"
#include "firmware/number/value/calc_value.h"

namespace {
using namespace plot_real;
constexpr int kHalvings = 48;  // a column's width down to below 1E-14 of it
constexpr uint32_t kOfX = 0x100, kRefused = 0xA880;

struct Difference {
  GraphScreen* s;
  GraphFuncTableEntry* graph;
  uint16_t sub;
  GraphFuncTableEntry* other;  // null: the x-axis
};

// graph - other at x: 0, a stopping code of the evaluation, or -1 where
// either is undefined.
int value_at(const Difference& d, const R& x, R* out) {
  CalcValue v = {};
  if (const int code = graph_eval_func_at(&x, &v, d.s, d.graph, d.sub)) return code;
  if (val_is_error(v.b) || val_is_complex(v.b)) return -1;
  std::memcpy(out->bytes, v.b, 12);
  if (!d.other) return 0;
  CalcValue w = {};
  if (const int code = graph_eval_func_at(&x, &w, d.s, d.other, 1)) return code;
  if (val_is_error(w.b) || val_is_complex(w.b)) return -1;
  R o;
  std::memcpy(o.bytes, w.b, 12);
  *out = op(*out, kSub, o);
  return 0;
}

int sign(const R& v) {
  const int c = num_sign(&v);
  return c == kNum3Equal ? 0 : c == kNum3FirstSmaller ? 1 : -1;
}
R absolute(const R& v) { return sign(v) < 0 ? op(zero(), kSub, v) : v; }

struct Found {
  BcdReal* points;
  int count, room;
  void add(const R& x) {
    if (count < room) points[count++] = x;
  }
};

// Narrows [a, b] (values fa, fb of opposite signs) to the crossing; a pole
// (the values grow while the interval shrinks) is no crossing.
int narrow(const Difference& d, R a, R b, R fa, R fb, Found* found) {
  const R two = integer(2);
  R m = a, fm = fa;
  for (int k = 0; k < kHalvings; ++k) {
    m = op(op(a, kAdd, b), kDiv, two);
    if (holds(m, kEqual, a) || holds(m, kEqual, b)) break;
    const int code = value_at(d, m, &fm);
    if (code > 0) return code;
    if (code < 0) return 0;  // undefined inside: no crossing to offer
    if (sign(fm) == 0) break;
    if (sign(fm) == sign(fa))
      a = m, fa = fm;
    else
      b = m, fb = fm;
  }
  const R worst = holds(absolute(fa), kGreater, absolute(fb)) ? absolute(fa) : absolute(fb);
  if (sign(fm) != 0 && holds(absolute(fm), kGreater, worst)) return 0;
  found->add(m);
  return 0;
}

// Every crossing of one difference across the window's columns.
int scan(const Difference& d, int32_t right, Found* found) {
  R previous, fp;
  bool have = false;
  for (int32_t column = 3; column <= right; ++column) {
    R x, fx;
    graph_col_to_world_x(column, &d.s->plot_window, d.s->flags, &x);
    const int code = value_at(d, x, &fx);
    if (code > 0) return code;
    if (code < 0) {
      have = false;
      continue;
    }
    if (sign(fx) == 0) {
      found->add(x);
    } else if (have && sign(fp) != 0 && sign(fp) != sign(fx)) {
      if (const int c = narrow(d, previous, x, fp, fx, found)) return c;
    }
    previous = x, fp = fx, have = true;
  }
  return 0;
}

// Ascending, with points closer than a column's width kept once.
int sort_unique(BcdReal* points, int n, const R& width) {
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && holds(points[j], kLess, points[j - 1]); --j) {
      const R t = points[j];
      points[j] = points[j - 1], points[j - 1] = t;
    }
  int kept = 0;
  for (int i = 0; i < n; ++i)
    if (kept == 0 || holds(op(points[i], kSub, points[kept - 1]), kGreaterEqual, width)) points[kept++] = points[i];
  return kept;
}
}  // namespace

int gscr_integral_limit_points(GraphScreen* s, int index, int sub, uint32_t variant, BcdReal* points, int room) {
  GraphFuncTableEntry* table = graph_func_table(s);
  if (!table || room <= 0) return 0;
  Found found = {points, 0, room};
  const int32_t right = (s->flags & GSCR_HALF_WIDTH) ? 189 : 381;
  Difference d = {s, &table[index], static_cast<uint16_t>(sub < 1 ? 1 : sub), nullptr};
  if (variant == GTRACE_INTEGRAL_ROOT) {
    if (const int code = scan(d, right, &found)) return -code;
  } else {
    for (int k = 0; k < kGraphTableMax && table[k].style != 0; ++k) {
      if (k == index || !(table[k].type & kOfX) || (table[k].type & kRefused)) continue;
      d.other = &table[k];
      if (const int code = scan(d, right, &found)) return -code;
    }
  }
  R a, b;
  graph_col_to_world_x(3, &s->plot_window, s->flags, &a);
  graph_col_to_world_x(4, &s->plot_window, s->flags, &b);
  return sort_unique(points, found.count, absolute(op(b, kSub, a)));
}
