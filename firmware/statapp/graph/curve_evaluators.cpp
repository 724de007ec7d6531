// The density evaluators of the statistics graphs and the constants they
// take once a graph. Each computes on working values through the number
// library and stores the density, or an error value that the plotter
// takes as an undefined column.
#include <cstring>

#include "firmware/graph/eval/graph_builtin_slots.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/statapp/graph/curve_work.h"
#include "firmware/statapp/graph/stat_curve.h"
#include "firmware/statcalc/dist/dist_normal.h"
#include "firmware/statcalc/dist/special/dist_special.h"
#include "firmware/statcalc/dist/special/special_ops.h"
#include "firmware/statcalc/dist/t/dist_t.h"
#include "host/core/calc_ram.h"

namespace {
using namespace special;
using curve_work::load;
using curve_work::store;

// The whole of `result->b` is cleared first, so bytes beyond the stored real don't keep what an
// earlier evaluation left there.
void put_result(CalcValue* result, const BcdWork& w) {
  std::memset(result->b, 0, sizeof result->b);
  const BcdReal r = store(w);
  std::memcpy(result->b, r.bytes, sizeof r.bytes);
}

// The parameters of the screen's first entry (in its curve block, which
// a handle can only name as a whole); null when it has none.
const StatCurveParams* params_of(GraphScreen* screen) {
  // A null screen and a missing table both end in null. So does a zero `reserved`, which
  // `stat_curve_entry` leaves for the standard normal curve.
  const GraphFuncTableEntry* table = screen ? graph_func_table(screen) : nullptr;
  if (!table || !table[0].reserved) return nullptr;
  const auto* curve = static_cast<const StatCurveData*>(hnd_to_ptr(table[0].reserved));
  return curve ? &curve->params : nullptr;
}

BcdWork half(const BcdWork& v) { return mul(v, num("0.5")); }

// The chi-square and F densities are 0 at x <= 0.
bool zero_at_or_below_0(const BcdWork& x, CalcValue* result) {
  // This must run before the callers take ln(x), which has no value at x <= 0. The result is
  // already stored when it answers true.
  if (!at_most(x, integer(0))) return false;
  put_result(result, integer(0));
  return true;
}

// The standard normal has no parameters, so the screen is ignored and `params_of` is not needed.
void std_normal(const BcdReal* x, CalcValue* result, GraphScreen*, GraphFuncTableEntry*) {
  graph_normal_density(x, result);
}

// The error travels inside the stored result, as evaluators return nothing; callers must return
// straight after it.
void fail(CalcValue* result) {
  BcdWork e;
  num_work_set_error(&e, 3);
  put_result(result, e);
}
}  // namespace

const StatCurveEval kStatCurveEvaluators[kStatCurveKinds] = {std_normal, stat_curve_t, stat_curve_chi2, stat_curve_f,
                                                             stat_curve_normal};

// `stat_curve_entry` stores this number as the entry's expression, and `stat_curve_value` turns it
// back into a function. The standard normal uses the graph engine's own number; any other kind is
// an offset from the first slot.
uint32_t stat_curve_builtin(int kind) {
  if (kind == CURVE_STD_NORMAL) return kGraphBuiltinNormalDensity;
  return kGraphBuiltinFirstSlot + static_cast<uint32_t>(kind);
}

// v[0] is the degrees of freedom and v[1] the log constant, which `stat_curve_t_const` must have
// filled. Subtracting logs before the one exp keeps large intermediate factors out of the working
// values.
void stat_curve_t(const BcdReal* x, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry*) {
  const StatCurveParams* p = params_of(screen);
  if (!p) return fail(result);
  const BcdWork nu = load(p->v[0]), xv = load(*x);
  BcdWork k;
  dist_t_log_kernel(&nu, &xv, &k);
  put_result(result, exp(sub(k, load(p->v[1]))));
}

// The log density is v[1] + (k/2 - 1) ln x - x/2. With k = 2 and x = 2, v[1] is -ln 2 and the
// power 0, giving exp(-0.693 - 1), about 0.184.
void stat_curve_chi2(const BcdReal* x, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry*) {
  const StatCurveParams* p = params_of(screen);
  if (!p) return fail(result);
  const BcdWork xv = load(*x), k = load(p->v[0]);
  if (zero_at_or_below_0(xv, result)) return;
  const BcdWork power = sub(half(k), integer(1));
  put_result(result, exp(sub(add(load(p->v[1]), mul(power, ln(xv))), half(xv))));
}

// The log density is v[2] + (d1/2 - 1) ln x - ((d1 + d2)/2) ln(d1 x + d2). With d1 = d2 = 2 and x
// = 1, v[2] is ln 4, a is 0 and b is 2 ln 4, giving exp(-ln 4) = 0.25.
void stat_curve_f(const BcdReal* x, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry*) {
  const StatCurveParams* p = params_of(screen);
  if (!p) return fail(result);
  const BcdWork xv = load(*x), d1 = load(p->v[0]), d2 = load(p->v[1]);
  if (zero_at_or_below_0(xv, result)) return;
  const BcdWork a = mul(sub(half(d1), integer(1)), ln(xv));
  const BcdWork b = mul(half(add(d1, d2)), ln(add(mul(d1, xv), d2)));
  put_result(result, exp(sub(add(load(p->v[2]), a), b)));
}

// Here v[0] is sigma and v[1] is mu, the order in which the Normal P.D row lists them. No constant
// is prepared for this curve.
void stat_curve_normal(const BcdReal* x, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry*) {
  const StatCurveParams* p = params_of(screen);
  if (!p) return fail(result);
  NormWork w = {};
  w.x = load(*x);
  w.sigma = load(p->v[0]);
  w.mu = load(p->v[1]);
  // A refusal by the core becomes an error value in the density, so it reaches the plotter like
  // any other result.
  if (const uint16_t code = dist_normal_pd_core(0, &w)) num_work_set_error(&w.density, code);
  put_result(result, w.density);
}

// Needs v[0] set, already reduced to degrees of freedom when the record holds a sample size.
void stat_curve_t_const(StatCurveParams* p) {
  const BcdWork a = half(load(p->v[0]));
  BcdWork c;
  dist_log_beta_half(&a, &c);
  p->v[1] = store(c);
}

// Stores -(k/2) ln 2 - ln gamma(k/2), the part of the log density that doesn't depend on x.
void stat_curve_chi2_const(StatCurveParams* p) {
  const BcdWork k2 = half(load(p->v[0]));
  BcdWork lg;
  dist_log_gamma(&k2, &lg);
  p->v[1] = store(sub(neg(mul(k2, ln(integer(2)))), lg));
}

// Both degrees of freedom occupy v[0] and v[1], so the constant goes to v[2].
void stat_curve_f_const(StatCurveParams* p) {
  const BcdWork d1 = load(p->v[0]), d2 = load(p->v[1]);
  const BcdWork a = half(d1), b = half(d2);
  BcdWork lb;
  dist_log_beta(&a, &b, &lb);
  p->v[2] = store(sub(add(mul(a, ln(d1)), mul(b, ln(d2))), lb));
}

// Evaluates the first entry's curve at one x, outside the plotter. An entry that is no built-in,
// or has no evaluator, gives a real of all zero bytes; an evaluator's error comes back in the real
// itself.
BcdReal stat_curve_value(GraphScreen* screen, const BcdReal& x) {
  GraphFuncTableEntry* table = graph_func_table(screen);
  CalcValue v = {};
  BcdReal out = {};
  if (!table || !(table[0].type & GFT_BUILTIN)) return out;
  const GraphBuiltinEval f = graph_builtin_evaluator(table[0].expression);
  if (!f) return out;
  f(&x, &v, screen, &table[0]);
  std::memcpy(out.bytes, v.b, sizeof out.bytes);
  return out;
}
