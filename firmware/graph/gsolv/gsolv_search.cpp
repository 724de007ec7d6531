// The analyses' search: one pass over the samples, each finding refined by
// the solver's workers (bisection and Newton for sign changes, the touch
// search for touching roots, FMin(/FMax( for turns), which evaluate the
// graph through hooks instead of an expression text.
#include "firmware/graph/gsolv/gsolv_search.h"

#include <cstring>
#include <utility>

#include "firmware/calc/calc_expr.h"
#include "firmware/calc/integrate/integrate.h"
#include "firmware/calc/workers/workers.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/solvers/solven/solven.h"
#include "firmware/expr/solvers/solven/solven_num.h"
#include "firmware/expr/token/tok_text_copy.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/trace/graph_trace.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/storage/letters/letters.h"

namespace {
using namespace plot_real;
constexpr int kMaxSamples = 384;
constexpr uint8_t kTokR = 0xCD;
constexpr uint16_t kUndefined = 3;  // a math error: the solver takes it as undefined
constexpr uint8_t kHookMark[] = {0};

// What the workers' evaluations reach: the target and the first stopping
// code one of them met.
struct Probe {
  const GsolvTarget* t;
  GraphFuncTableEntry* graph;
  GraphFuncTableEntry* other;
  bool polar;
  int stop;
};

// r of an r= graph at theta: the evaluation stores it into r.
int polar_at(Probe* p, const R& theta, CalcValue* r) {
  CalcValue x = {}, y = {};
  const int code = graph_eval_param_at(&theta, &x, &y, p->t->screen, p->graph, static_cast<uint16_t>(p->t->sub));
  if (code || val_is_error(x.b)) return *r = x, code;
  uint8_t raw[kLetterValueSize] = {};
  var_get_letter_raw(kTokR, raw);
  std::memcpy(r->b, raw, 12);
  return 0;
}

// graph - other - level at v: 0, a stopping code, or -1 where undefined.
int difference(Probe* p, const R& v, BcdWork* d) {
  CalcValue f = {};
  const int code = p->polar ? polar_at(p, v, &f)
                            : graph_eval_func_at(&v, &f, p->t->screen, p->graph, static_cast<uint16_t>(p->t->sub));
  if (code) return code;
  if (val_is_error(f.b) || val_is_complex(f.b)) return -1;
  R value;
  std::memcpy(value.bytes, f.b, 12);
  num_to_work(&value, d);
  if (p->other) {
    CalcValue g = {};
    if (const int c = graph_eval_func_at(&v, &g, p->t->screen, p->other, 1)) return c;
    if (val_is_error(g.b) || val_is_complex(g.b)) return -1;
    R o;
    std::memcpy(o.bytes, g.b, 12);
    BcdWork w;
    num_to_work(&o, &w);
    *d = sn_sub(*d, w);
  }
  if (!is_zero(p->t->level)) {
    BcdWork w;
    num_to_work(&p->t->level, &w);
    *d = sn_sub(*d, w);
  }
  return 0;
}

// The solver's hook: x replaced by the difference there.
uint16_t solver_eval(BcdWork* x, const void* context) {
  auto* p = static_cast<Probe*>(const_cast<void*>(context));
  R v;
  num_from_work(x, &v);
  const int code = difference(p, v, x);
  if (code > 0 && !p->stop) p->stop = code;
  if (code > 0) return static_cast<uint16_t>(code);
  return code < 0 ? kUndefined : 0;
}

// The calculation workers' hook: the difference at the X they stored; any
// other expression goes to the evaluator that was in place.
Probe* g_hook_probe = nullptr;
CalcExprEval g_outer_eval = nullptr;
int hooked_eval(const CalcExpr* expr, uint32_t flags, TupleValue* record, uint16_t* end) {
  if (expr->start != kHookMark) return g_outer_eval(expr, flags, record, end);
  *end = kTokComma;  // the expression stands alone
  uint8_t raw[kLetterValueSize] = {};
  var_get_letter_raw('X', raw);
  R x;
  std::memcpy(x.bytes, raw, 12);
  BcdWork d;
  const int code = difference(g_hook_probe, x, &d);
  if (code > 0 && !g_hook_probe->stop) g_hook_probe->stop = code;
  if (code) return val_set_error(record->b, static_cast<uint8_t>(code > 0 ? code : kUndefined)), 0;
  R y;
  num_from_work(&d, &y);
  std::memcpy(record->b, y.bytes, 12);
  return 1;
}

// A worker run with its expression evaluations going to the probe.
template <typename Run>
int with_hook(Probe* probe, Run run) {
  const CalcExpr expr = {kHookMark, kHookMark, 0, nullptr, nullptr};
  Probe* const outer_probe = g_hook_probe;
  const CalcExprEval outer = g_outer_eval;
  g_hook_probe = probe;
  g_outer_eval = g_calc_expr_eval;
  g_calc_expr_eval = hooked_eval;
  const int r = run(&expr);
  g_calc_expr_eval = g_outer_eval;
  g_outer_eval = outer;
  g_hook_probe = outer_probe;
  return r;
}

struct Found {
  BcdReal* points;
  int count, room;
  void add(const BcdWork& w) {
    if (count >= room) return;
    num_from_work(&w, &points[count]);
    ++count;
  }
};

struct Search {
  Probe probe;
  SolveNArgs args;
  Found found;
  BcdWork f_at(const BcdWork& x) {
    BcdWork y = x;
    solver_eval(&y, &probe);
    return y;
  }
};

// A sign change between a and b: halved by the solver's bisection, then
// Newton's iteration inside the bracket; where it fails, the midpoint
// unless the values grew while the bracket shrank (a pole).
void crossing(Search* s, BcdWork a, BcdWork fa, BcdWork b, BcdWork fb) {
  if (sn_less(b, a)) std::swap(a, b), std::swap(fa, fb);
  BcdWork m;
  const uint16_t st = solven_bisect_sign(a, fa, b, fb, &s->args, &m);
  if (s->probe.stop) return;
  if (st == 0) return s->found.add(m);
  if (st != 27) return;
  BcdWork root, value;
  if (solven_newton(1, &s->args, &a, &b, &m, &root, &value) == 0 && !s->probe.stop) return s->found.add(root);
  if (s->probe.stop) return;
  const BcdWork fm = s->f_at(m);
  const BcdWork worst = sn_less(sn_abs(fa), sn_abs(fb)) ? sn_abs(fb) : sn_abs(fa);
  if (sn_finite(fm) && !sn_less(worst, sn_abs(fm))) s->found.add(m);
}

// The magnitude has a minimum between a and b without a change of sign:
// the touch search, accepted when the value there is 0, or Newton's
// iteration from it finds the root (the touch search again when Newton
// stops short).
void touching(Search* s, const BcdWork& a, const BcdWork& b, bool below) {
  BcdWork p;
  if (solven_touch_search(1, &s->args, &a, &b, nullptr, below, &p) != 0 || s->probe.stop) return;
  const BcdWork fp = s->f_at(p);
  if (!sn_finite(fp)) return;
  if (sn_zero(fp)) return s->found.add(p);
  if (sn_exp(fp) >= -2) return;
  BcdWork root, value;
  const uint16_t st = solven_newton(1, &s->args, &a, &b, &p, &root, &value);
  if (s->probe.stop) return;
  if (st == 0) return s->found.add(root);
  if (st != 29) return;
  BcdWork q;
  if (solven_touch_search(0, &s->args, nullptr, nullptr, &p, below, &q) == 0 && !s->probe.stop && sn_zero(s->f_at(q)))
    s->found.add(q);
}

// A turn between a and b: FMin( or FMax( over the two sample steps in nine
// levels; an answer on an end of them is no interior extremum.
void extremum(Search* s, BcdWork a, BcdWork b, bool maximum) {
  if (sn_less(b, a)) std::swap(a, b);
  R lo, hi, x, y;
  num_from_work(&a, &lo);
  num_from_work(&b, &hi);
  const R levels = integer(9);
  const int ok = with_hook(&s->probe, [&](const CalcExpr* expr) {
    return calc_fmin_fmax(&lo, &hi, &levels, expr, maximum ? 1 : 0, &x, &y);
  });
  if (!ok || s->probe.stop || is_error(x) || holds(x, kEqual, lo) || holds(x, kEqual, hi)) return;
  BcdWork w;
  num_to_work(&x, &w);
  s->found.add(w);
}

// The samples: the columns' X inside the window and the graph's own range,
// or 379 steps over an r= graph's theta range.
int samples(const GsolvTarget& t, bool polar, R* v) {
  GraphScreen* s = t.screen;
  const int32_t right = (s->flags & GSCR_HALF_WIDTH) ? 189 : 381;
  int n = 0;
  if (polar) {
    R start, end;
    gscr_param_clamp_t(s, nullptr, &start, &end, t.index);
    const int32_t steps = right - 3;
    const R width = op(op(end, kSub, start), kDiv, integer(steps));
    for (int32_t k = 0; k <= steps; ++k) v[n++] = op(start, kAdd, op(width, kMul, integer(k)));
    return n;
  }
  for (int32_t column = 3; column <= right; ++column) {
    R x;
    graph_col_to_world_x(column, &s->plot_window, s->flags, &x);
    if (gscr_point_in_window(s, &x, t.index) == 0) v[n++] = x;
  }
  return n;
}

bool same_sign(const BcdWork& a, const BcdWork& b) { return sn_pos(a) == sn_pos(b); }

}  // namespace

int gsolv_sort_unique(BcdReal* points, int n, const BcdReal& step) {
  const R width = num_sign(&step) == kNum3FirstSmaller ? step : op(zero(), kSub, step);
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && holds(points[j], kLess, points[j - 1]); --j) std::swap(points[j], points[j - 1]);
  int kept = 0;
  for (int i = 0; i < n; ++i)
    if (kept == 0 || holds(op(points[i], kSub, points[kept - 1]), kGreaterEqual, width)) points[kept++] = points[i];
  return kept;
}

int gsolv_integrate(const GsolvTarget& t, const BcdReal& lo, const BcdReal& hi, CalcValue* value) {
  GraphFuncTableEntry* table = graph_func_table(t.screen);
  if (!table) return val_set_error(value->b, 2), 0;
  GraphFuncTableEntry* graph = &table[t.index];
  Probe probe = {&t, graph, t.other >= 0 ? &table[t.other] : nullptr, !(graph->type & 0x100), 0};
  const BcdReal tolerance = {};
  const int ok =
      with_hook(&probe, [&](const CalcExpr* expr) { return calc_integrate(&hi, &lo, value, &tolerance, expr); });
  if (probe.stop) val_set_error(value->b, static_cast<uint8_t>(probe.stop));
  return ok && !probe.stop;
}

int gsolv_search(const GsolvTarget& t, GsolvSearchKind kind, BcdReal* points, int room) {
  GraphFuncTableEntry* table = graph_func_table(t.screen);
  if (!table || room <= 0) return 0;
  GraphFuncTableEntry* graph = &table[t.index];
  Search s = {};
  s.probe = {&t, graph, t.other >= 0 ? &table[t.other] : nullptr, !(graph->type & 0x100), 0};
  static const uint8_t kNoText[] = {0};
  const TokTextCopy copy(graph_entry_text(graph));  // read many times; an evaluation may move it
  const uint8_t* text = copy.text();
  s.args = solven_default_args(text ? text : kNoText, 0x90);
  s.args.eval = solver_eval;
  s.args.context = &s.probe;
  s.found = {points, 0, room};
  expr_arm_breaks();

  static R v[kMaxSamples];
  static BcdWork d[kMaxSamples];
  static bool defined[kMaxSamples];
  const int n = samples(t, s.probe.polar, v);
  for (int k = 0; k < n; ++k) {
    const int code = difference(&s.probe, v[k], &d[k]);
    if (code > 0) return -code;
    defined[k] = code == 0;
  }
  for (int k = 0; k < n && !s.probe.stop; ++k) {
    if (!defined[k]) continue;
    BcdWork xk;
    num_to_work(&v[k], &xk);
    if (kind == GSOLV_ROOTS && sn_zero(d[k])) {
      s.found.add(xk);
      continue;
    }
    if (k == 0 || !defined[k - 1]) continue;
    BcdWork xp;
    num_to_work(&v[k - 1], &xp);
    if (kind == GSOLV_ROOTS && !sn_zero(d[k - 1]) && !same_sign(d[k - 1], d[k])) {
      crossing(&s, xp, d[k - 1], xk, d[k]);
      continue;
    }
    if (k + 1 >= n || !defined[k + 1]) continue;
    BcdWork xn;
    num_to_work(&v[k + 1], &xn);
    const BcdWork &before = d[k - 1], &here = d[k], &after = d[k + 1];
    if (kind == GSOLV_ROOTS) {
      // The magnitude at its smallest without a change of sign on either side.
      if (sn_zero(before) || sn_zero(after) || !same_sign(before, here) || !same_sign(here, after)) continue;
      const BcdWork m = sn_abs(here);
      if (sn_less(sn_abs(before), m) || !sn_less(m, sn_abs(after))) continue;
      touching(&s, xp, xn, !sn_pos(here));
    } else {
      const bool maximum = kind == GSOLV_MAXIMA;
      const bool turn =
          maximum ? sn_less(before, here) && !sn_less(here, after) : sn_less(here, before) && !sn_less(after, here);
      if (turn) extremum(&s, xp, xn, maximum);
    }
  }
  if (s.probe.stop) return -s.probe.stop;
  return gsolv_sort_unique(points, s.found.count, n > 1 ? op(v[1], kSub, v[0]) : zero());
}
