// The analyses' search: one pass over the samples. A sign change is
// refined by the solver's workers (bisection and Newton); a turn, and a
// minimum of the magnitude without a sign change (a touching point), by the
// best point of the turn and the middle of its run of equal values; a run
// of samples that compare equal to the other side by its middle.
#include "firmware/graph/gsolv/gsolv_search.h"

#include <cstring>
#include <utility>

#include "firmware/calc/calc_expr.h"
#include "firmware/calc/integrate/integrate.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/solvers/solven/solven.h"
#include "firmware/expr/solvers/solven/solven_num.h"
#include "firmware/expr/token/tok_text_copy.h"
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/gsolv/gsolv_probe.h"
#include "firmware/graph/gsolv/gsolv_turns.h"
#include "firmware/graph/trace/graph_trace.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/tolerance/num_tolerance.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/number/work/num_work.h"
#include "firmware/storage/letters/letters.h"

namespace {
using namespace plot_real;
constexpr int kMaxSamples = 384;
constexpr uint8_t kTokR = 0xCD;
constexpr uint16_t kUndefined = 3;  // a math error: the solver takes it as undefined
constexpr uint8_t kNoExpression[] = {0};
constexpr int kMaxHalvings = 80;
// Every two rounds of the cusp search at least halve its wider side.
constexpr int kMaxCuspRounds = 2 * kMaxHalvings;

// r of an r= graph at theta: the evaluation stores it into r.
int polar_at(GsolvProbe* p, const R& theta, CalcValue* r) {
  CalcValue x = {}, y = {};
  const int code = graph_eval_param_at(&theta, &x, &y, p->t->screen, p->graph, static_cast<uint16_t>(p->t->sub));
  if (code || val_is_error(x.b)) return *r = x, code;
  uint8_t raw[kLetterValueSize] = {};
  var_get_letter_raw(kTokR, raw);
  std::memcpy(r->b, raw, 12);
  return 0;
}

// The solver's hook: x replaced by the difference there.
uint16_t solver_eval(BcdWork* x, const void* context) {
  auto* p = static_cast<GsolvProbe*>(const_cast<void*>(context));
  const BcdWork v = *x;
  const int code = gsolv_difference(p, v, x, nullptr);
  if (code > 0 && !p->stop) p->stop = code;
  if (code > 0) return static_cast<uint16_t>(code);
  return code < 0 ? kUndefined : 0;
}

// The calculation workers' evaluation for the probe: the difference at the
// X they stored.
int probe_eval(const CalcExpr* expr, uint32_t, TupleValue* record, uint16_t* end) {
  auto* probe = static_cast<GsolvProbe*>(expr->context);
  *end = kTokComma;  // the expression stands alone
  uint8_t raw[kLetterValueSize] = {};
  var_get_letter_raw('X', raw);
  R x;
  std::memcpy(x.bytes, raw, 12);
  BcdWork at, d;
  num_to_work(&x, &at);
  const int code = gsolv_difference(probe, at, &d, nullptr);
  if (code > 0 && !probe->stop) probe->stop = code;
  if (code) return val_set_error(record->b, static_cast<uint8_t>(code > 0 ? code : kUndefined)), 0;
  R y;
  num_from_work(&d, &y);
  std::memcpy(record->b, y.bytes, 12);
  return 1;
}

// A worker run with its expression's evaluations going to the probe.
template <typename Run>
int with_probe(GsolvProbe* probe, Run run) {
  CalcExpr expr = {kNoExpression, kNoExpression, 0, nullptr, nullptr};
  expr.eval = probe_eval;
  expr.context = probe;
  return run(&expr);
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
  GsolvProbe probe;
  SolveNArgs args;
  Found found;
  BcdWork largest;  // the largest magnitude of the difference over the columns
  BcdWork f_at(const BcdWork& x) {
    BcdWork y = x;
    solver_eval(&y, &probe);
    return y;
  }
  void add_level_point(const BcdWork& x);
};

// An answer no sign change brackets (a touching point, a V tip, a run at
// the level) is kept only where the difference passes the solver's root
// test scaled down for small graphs, 1E-5 min(1, M) with M the largest
// magnitude of the difference over the columns, widened by the
// subtraction's noise, 10 units of the 15th digit of the larger of the
// graph and the level there. A tip above the level by more cannot be told
// from one on it at this X.
void Search::add_level_point(const BcdWork& x) {
  BcdWork d, size;
  const int code = gsolv_difference(&probe, x, &d, nullptr, &size);
  if (code > 0 && !probe.stop) probe.stop = code;
  if (code) return;
  const BcdWork test = num_tolerance(sn_less(largest, sn_int(1)) ? largest : sn_int(1), num_digits_ulps(5));
  const BcdWork noise = sn_mul(sn_int(10), sn_digit_unit(size));
  if (!sn_less(sn_add(test, noise), sn_abs(d))) found.add(x);
}

bool same_sign(const BcdWork& a, const BcdWork& b) { return sn_pos(a) == sn_pos(b); }

// The sign change narrowed to neighbouring values a..b is where the graph
// jumps across the other side (Int X, Frac X), not a root: the difference
// changes across it far more than over the steps beside it, and by more
// than its rounding (10 units of the 15th digit of the larger of the graph
// and the other side: a graph whose values move by whole last digits is
// not taken for one). An undefined point beside it tells nothing.
bool jump(Search* s, const BcdWork& a, const BcdWork& fa, const BcdWork& b, const BcdWork& fb) {
  GsolvProbe* p = &s->probe;
  const BcdWork step = sn_sub(b, a);
  BcdWork below, above;
  if (!gsolv_value_at(p, gsolv_stored(sn_sub(a, step)), &below, nullptr) ||
      !gsolv_value_at(p, gsolv_stored(sn_add(b, step)), &above, nullptr) || !sn_jump(below, fa, fb, above))
    return false;
  // Only a jump's ends are evaluated again, for the sizes of their values.
  BcdWork d, size_a, size_b;
  if (!gsolv_value_at(p, a, &d, nullptr, &size_a) || !gsolv_value_at(p, b, &d, nullptr, &size_b)) return false;
  const BcdWork noise = sn_mul(sn_int(10), sn_digit_unit(sn_larger(size_a, size_b)));
  return sn_less(noise, sn_abs(sn_sub(fb, fa)));
}

// The run about `at` inside a..b of the points where the graph meets the
// other side, as the number library's "=" takes it (`library`) or as the
// graph's own noise does (gsolv_same_value): its middle and half-width.
// False after a stop.
bool run_about(Search* s, const BcdWork& a, const BcdWork& at, const BcdWork& b, bool library, BcdWork* middle,
               BcdWork* half) {
  s->probe.library_equal = library;
  const bool found = gsolv_run_around(&s->probe, a, at, b, false, middle, half);
  s->probe.library_equal = false;
  return found;
}

// Whether the graph meets the other side at x within its own noise.
bool meets_at(Search* s, const BcdWork& x) {
  BcdWork d;
  bool equal = false;
  return gsolv_value_at(&s->probe, x, &d, &equal) && equal;
}

// A sign change between a and b (ascending): the exact difference halved
// until the bracket is two neighbours in 15 digits, the end of the smaller
// magnitude taken unless it grew while the bracket shrank (a pole); a
// point that compares equal to the other side on the way gives the middle
// of its run. An undefined midpoint gives nothing.
void crossing(Search* s, BcdWork a, BcdWork fa, BcdWork b, BcdWork fb) {
  const BcdWork worst = sn_less(sn_abs(fa), sn_abs(fb)) ? sn_abs(fb) : sn_abs(fa);
  // The run the number library's "=" gives weighs the graph's rounding at
  // its far ends less; it is kept where its middle lies inside the run of
  // the graph's own noise. On a level far above the graphs' parting it is
  // lopsided or fills the bracket (1E6 with lines parting by 2E-3 per
  // unit: 2003.70022 for 2003.7): the halving then goes on to the run of
  // the graph's own noise.
  bool library = true;
  for (int k = 0; k < kMaxHalvings; ++k) {
    const BcdWork m = gsolv_stored(sn_half(sn_add(a, b)));
    if (sn_equal(m, a) || sn_equal(m, b)) break;
    BcdWork fm, answer, half, own, own_half;
    bool equal = false;
    s->probe.library_equal = library;
    const bool defined = gsolv_value_at(&s->probe, m, &fm, &equal);
    s->probe.library_equal = false;
    if (!defined) return;
    if (equal && !library) {
      if (run_about(s, a, m, b, false, &answer, nullptr)) s->found.add(answer);
      return;
    }
    if (equal) {
      if (!run_about(s, a, m, b, true, &answer, &half)) return;
      const bool fills = !sn_less(sn_mul(half, sn_int(2)), sn_sub(sn_sub(b, a), sn_mul(sn_int(4), sn_digit_unit(m))));
      if (!fills && meets_at(s, answer)) {
        if (!run_about(s, a, answer, b, false, &own, &own_half)) return;
        s->found.add(sn_less(own_half, sn_abs(sn_sub(answer, own))) ? own : answer);
        return;
      }
      if (s->probe.stop) return;
      library = false;
      if (meets_at(s, m)) {
        if (run_about(s, a, m, b, false, &answer, nullptr)) s->found.add(answer);
        return;
      }
    }
    if (same_sign(fa, fm))
      a = m, fa = fm;
    else
      b = m, fb = fm;
  }
  const bool low = !sn_less(sn_abs(fb), sn_abs(fa));
  if (sn_less(worst, sn_abs(low ? fa : fb))) return;
  if (sn_fell_to_axis(fa, fb, worst) || !jump(s, a, fa, b, fb)) s->found.add(low ? a : b);
}

// A touching point found at `at` between columns `before` and `after`:
// where the difference is exactly 0 there and the run of exact zeros
// around it is wider than the rounding of the values makes it (1E-8 of the
// point: a plateau, whose end `at` may be), the middle of that run. Where
// it is not 0 (Newton's iteration creeps up to a double root and stops
// short of its last digits), the middle of the run where the graph meets
// the level: around `at` when it meets it there, else about the best point
// of the columns; failing that, `at`.
void touching_at(Search* s, const GsolvColumns& c, int before, int after, const BcdWork& at) {
  const BcdWork &a = c.x[before], &b = c.x[after];
  BcdWork d, answer, half;
  bool equal = false;
  if (!gsolv_value_at(&s->probe, at, &d, &equal)) return;
  if (!sn_zero(d)) {
    const bool found = equal ? gsolv_run_around(&s->probe, a, at, b, false, &answer, nullptr)
                             : gsolv_turn_answer(&s->probe, c, before, after, GSOLV_NEAREST_ZERO, &answer);
    if (s->probe.stop) return;
    return s->add_level_point(found ? answer : at);
  }
  if (!gsolv_run_around(&s->probe, a, at, b, true, &answer, &half)) return;
  const BcdWork scale = sn_less(sn_abs(at), sn_int(1)) ? sn_int(1) : sn_abs(at);
  const bool plateau = sn_less(num_tolerance(scale, num_digits_ulps(8)), half);
  s->add_level_point(plateau ? answer : at);
}

// A cusp on the level (a V whose arms meet it), where the touch search and
// Newton's iteration stop short: the lowest magnitude of three points, the
// middle one lowest, narrowed by halving the wider side until its
// neighbours are the next values in 15 digits. A root when the difference
// there is 0 or no larger than its change to a neighbour: the arms meet the
// level within that step; where it is 0, the middle of the run of exact
// zeros. False at an undefined point or after a stop.
bool cusp_root(Search* s, BcdWork a, BcdWork m, BcdWork b, BcdWork* root) {
  BcdWork da, dm, db;
  bool equal = false;
  if (!gsolv_value_at(&s->probe, a, &da, &equal) || !gsolv_value_at(&s->probe, m, &dm, &equal) ||
      !gsolv_value_at(&s->probe, b, &db, &equal))
    return false;
  for (int k = 0; k < kMaxCuspRounds && !sn_zero(dm); ++k) {
    const BcdWork left = gsolv_stored(sn_half(sn_add(a, m))), right = gsolv_stored(sn_half(sn_add(m, b)));
    const bool left_open = !sn_equal(left, a) && !sn_equal(left, m);
    const bool right_open = !sn_equal(right, m) && !sn_equal(right, b);
    if (!left_open && !right_open) break;
    const bool go_right = right_open && (!left_open || sn_less(sn_sub(m, a), sn_sub(b, m)));
    const BcdWork t = go_right ? right : left;
    BcdWork dt;
    if (!gsolv_value_at(&s->probe, t, &dt, &equal)) return false;
    if (sn_less(sn_abs(dt), sn_abs(dm))) {
      if (go_right)
        a = m, da = dm;
      else
        b = m, db = dm;
      m = t, dm = dt;
    } else if (go_right) {
      b = t, db = dt;
    } else {
      a = t, da = dt;
    }
  }
  const BcdWork change = sn_larger(sn_abs(sn_sub(dm, da)), sn_abs(sn_sub(db, dm)));
  *root = m;
  // The arms evaluate to the level exactly over a run that lies evenly
  // about the root: its middle.
  if (sn_zero(dm)) return gsolv_run_around(&s->probe, a, m, b, true, root, nullptr);
  return !sn_less(change, sn_abs(dm));
}

// The magnitude has a minimum between columns `before` and `after` without
// a change of sign: the touch search, accepted when the value there is 0,
// or Newton's iteration from it finds the root (the touch search again
// when Newton stops short). Where none does, the middle of the run where
// the graph compares equal to the other side, or the cusp. Each kept only
// where it passes the root test of add_level_point.
void touching(Search* s, const GsolvColumns& c, int before, int after) {
  const BcdWork &a = c.x[before], &b = c.x[after];
  const bool below = !sn_pos(c.d[before + 1]);
  BcdWork p, answer;
  const bool near = solven_touch_search(1, &s->args, &a, &b, nullptr, below, &p) == 0;
  if (s->probe.stop) return;
  const BcdWork fp = near ? s->f_at(p) : sn_int(1);
  if (near && sn_zero(fp)) return touching_at(s, c, before, after, p);
  uint16_t st = 0xFFFF;
  // fixed: as SolveN's touching root: f below 1E-2 hands over to Newton
  if (near && sn_finite(fp) && sn_exp(fp) < -2) {
    BcdWork root, value;
    st = solven_newton(1, &s->args, &a, &b, &p, &root, &value);
    if (s->probe.stop) return;
    if (st == 0) return touching_at(s, c, before, after, root);
  }
  BcdWork q;
  if (st == 29 && solven_touch_search(0, &s->args, nullptr, nullptr, &p, below, &q) == 0 && !s->probe.stop &&
      sn_zero(s->f_at(q)))
    return touching_at(s, c, before, after, q);
  if (s->probe.stop) return;
  if (gsolv_turn_answer(&s->probe, c, before, after, GSOLV_NEAREST_ZERO, &answer)) return s->add_level_point(answer);
  if (!s->probe.stop && cusp_root(s, a, c.x[before + 1], b, &answer)) s->add_level_point(answer);
}

// Roots: runs of samples that compare equal to the other side, sign
// changes between the others, and touching points.
void scan_roots(Search* s, const GsolvColumns& c) {
  const int n = c.n;
  for (int k = 0; k < n && !s->probe.stop; ++k) {
    if (!c.defined[k]) continue;
    if (c.equal[k]) {
      int last = k;
      while (last + 1 < n && c.defined[last + 1] && c.equal[last + 1]) ++last;
      BcdWork answer;
      if (gsolv_equal_run_answer(&s->probe, c, k, last, &answer)) s->add_level_point(answer);
      k = last;
      continue;
    }
    if (k == 0 || !c.defined[k - 1] || c.equal[k - 1]) continue;
    if (!same_sign(c.d[k - 1], c.d[k])) {
      crossing(s, c.x[k - 1], c.d[k - 1], c.x[k], c.d[k]);
      continue;
    }
    if (k + 1 >= n || !c.defined[k + 1] || c.equal[k + 1] || !same_sign(c.d[k], c.d[k + 1])) continue;
    // The magnitude at its smallest.
    const BcdWork m = sn_abs(c.d[k]);
    if (sn_less(sn_abs(c.d[k - 1]), m) || !sn_less(m, sn_abs(c.d[k + 1]))) continue;
    touching(s, c, k - 1, k + 1);
  }
}

// a is worse than b for the turn sought beyond the graph's noise.
bool worse(const BcdWork& a, const BcdWork& b, GsolvSense sense) {
  if (gsolv_same_value(a, b)) return false;
  return sense == GSOLV_HIGHEST ? sn_less(a, b) : sn_less(b, a);
}

// a is better than b for the turn sought (or as good, when `tie`).
bool ahead(const BcdWork& a, const BcdWork& b, GsolvSense sense, bool tie) {
  if (tie && sn_equal(a, b)) return true;
  return sense == GSOLV_HIGHEST ? sn_less(b, a) : sn_less(a, b);
}

// The column a turn at column b is refined from on one side (`step` -1 or
// 1): the nearest one worse than b beyond the noise, with none better than
// b before it (going right, none as good, so that a run of equal tops
// gives one turn); -1 where a better column, an undefined one or the end
// of the samples comes first.
int turn_side(const GsolvColumns& c, int b, int step, GsolvSense sense) {
  for (int i = b + step; i >= 0 && i < c.n && c.defined[i]; i += step) {
    if (worse(c.d[i], c.d[b], sense)) return i;
    if (ahead(c.d[i], c.d[b], sense, step > 0)) return -1;
  }
  return -1;
}

// Extrema: a column that no column of its run beats, with columns worse
// beyond the noise on both sides. The run is judged against its best
// column, not column by column: near a flat top each step changes the
// value by less than the noise while the run as a whole does not.
void scan_turns(Search* s, const GsolvColumns& c, GsolvSense sense) {
  for (int b = 1; b + 1 < c.n && !s->probe.stop; ++b) {
    if (!c.defined[b] || !c.defined[b - 1] || !c.defined[b + 1] || ahead(c.d[b - 1], c.d[b], sense, false) ||
        ahead(c.d[b + 1], c.d[b], sense, true))
      continue;
    const int after = turn_side(c, b, 1, sense);
    const int before = after < 0 ? -1 : turn_side(c, b, -1, sense);
    if (before < 0) continue;
    BcdWork answer;
    if (gsolv_turn_answer(&s->probe, c, before, after, sense, &answer)) s->found.add(answer);
    b = after - 1;  // no column up to `after` beats b: none is a turn
  }
}

// A root within a rounding of 0 is 0 (gsolv_zero_answer), judged by the
// nearest columns either side of 0 (past a column at 0 itself: the middle
// of a run about it is no closer to 0 than the run is even).
void roots_at_zero(Search* s, const GsolvColumns& c) {
  const BcdWork zero_x = sn_int(0);
  int low = 0;
  while (low + 1 < c.n && sn_less(c.x[low + 1], zero_x)) ++low;
  int high = low + 1;
  while (high < c.n && !sn_less(zero_x, c.x[high])) ++high;
  if (high >= c.n || !sn_less(c.x[low], zero_x)) return;
  for (int i = 0; i < s->found.count && !s->probe.stop; ++i) {
    BcdWork x;
    num_to_work(&s->found.points[i], &x);
    if (gsolv_zero_answer(&s->probe, c.x[low], c.x[high], GSOLV_NEAREST_ZERO, &x))
      num_from_work(&x, &s->found.points[i]);
  }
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

}  // namespace

int gsolv_difference(GsolvProbe* p, const BcdWork& at, BcdWork* d, bool* equal, BcdWork* size) {
  R v;
  num_from_work(&at, &v);
  CalcValue f = {};
  const int code = p->polar ? polar_at(p, v, &f)
                            : graph_eval_func_at(&v, &f, p->t->screen, p->graph, static_cast<uint16_t>(p->t->sub));
  if (code) return code;
  if (val_is_error(f.b) || val_is_complex(f.b)) return -1;
  R value;
  std::memcpy(value.bytes, f.b, 12);
  BcdWork graph;
  num_to_work(&value, &graph);
  *d = graph;
  BcdWork against = sn_int(0);
  if (p->other) {
    CalcValue g = {};
    if (const int c = graph_eval_func_at(&v, &g, p->t->screen, p->other, 1)) return c;
    if (val_is_error(g.b) || val_is_complex(g.b)) return -1;
    R o;
    std::memcpy(o.bytes, g.b, 12);
    num_to_work(&o, &against);
    *d = sn_sub(*d, against);
  }
  if (!is_zero(p->t->level)) {
    BcdWork w;
    num_to_work(&p->t->level, &w);
    *d = sn_sub(*d, w);
    against = sn_add(against, w);
  }
  // Equal within the graph's own noise: the 13-place "=" takes two lines
  // crossing on a level of 1E6 for equal over most of the window.
  if (equal)
    *equal = sn_zero(*d) ||
             (p->library_equal ? num_work_cmp_tol(&graph, &against) == kNumCmpEqual : gsolv_same_value(graph, against));
  if (size) *size = sn_larger(sn_abs(graph), sn_abs(against));
  return 0;
}

bool gsolv_value_at(GsolvProbe* p, const BcdWork& v, BcdWork* d, bool* equal, BcdWork* size) {
  if (p->stop) return false;
  const int code = gsolv_difference(p, v, d, equal, size);
  if (code > 0) p->stop = code;
  return code == 0;
}

BcdWork gsolv_stored(const BcdWork& v) {
  BcdReal r;
  num_from_work(&v, &r);
  BcdWork w;
  num_to_work(&r, &w);
  return w;
}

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
  GsolvProbe probe = {&t, graph, t.other >= 0 ? &table[t.other] : nullptr, !(graph->type & 0x100), 0};
  const BcdReal tolerance = {};
  const int ok =
      with_probe(&probe, [&](const CalcExpr* expr) { return calc_integrate(&hi, &lo, value, &tolerance, expr); });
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
  static BcdWork x[kMaxSamples], d[kMaxSamples];
  static bool defined[kMaxSamples], equal[kMaxSamples];
  const int n = samples(t, s.probe.polar, v);
  // The refinements take the samples ascending, whichever way the axis
  // runs; told exactly, since neighbouring columns far from 0 compare equal
  // to the number library's "<".
  bool descending = false;
  if (n > 1) {
    BcdWork first, second;
    num_to_work(&v[0], &first);
    num_to_work(&v[1], &second);
    descending = sn_less(second, first);
  }
  for (int k = 0; k < n; ++k) {
    num_to_work(&v[descending ? n - 1 - k : k], &x[k]);
    bool same = false;
    const int code = gsolv_difference(&s.probe, x[k], &d[k], &same);
    if (code > 0) return -code;
    defined[k] = code == 0;
    equal[k] = defined[k] && same;
    if (defined[k]) s.largest = sn_larger(s.largest, sn_abs(d[k]));
  }
  const GsolvColumns columns = {x, d, defined, equal, n};
  if (kind == GSOLV_ROOTS) {
    scan_roots(&s, columns);
    roots_at_zero(&s, columns);
  } else {
    scan_turns(&s, columns, kind == GSOLV_MAXIMA ? GSOLV_HIGHEST : GSOLV_LOWEST);
  }
  if (s.probe.stop) return -s.probe.stop;
  return gsolv_sort_unique(points, s.found.count, n > 1 ? op(v[1], kSub, v[0]) : zero());
}
