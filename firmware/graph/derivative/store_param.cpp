// The trace point of a parametric or r= graph into its letters, with the
// slopes by central differences in T (theta).
#include <cstring>

#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/derivative/trace_store.h"
#include "firmware/graph/derivative/trace_store_internal.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/storage/letters/letters.h"
#include "registry/error_codes.h"

namespace {
using namespace plot_real;
constexpr uint8_t kTokenTheta = 0xCE, kTokenR = 0xCD;

R real_of(const CalcValue& v) {
  R r;
  std::memcpy(r.bytes, v.b, 12);
  return r;
}

// The graph's point at t: X, Y and (r= graphs) r. 0, an error value's code,
// or a stopping code (negated so that the callers tell them apart).
struct Point {
  R x, y, r;
};
int point_at(GraphScreen* s, GraphFuncTableEntry* e, const R& t, uint16_t element, Point* p) {
  CalcValue x = {}, y = {};
  const int code = graph_eval_param_at(&t, &x, &y, s, e, element);
  if (code) return -code;
  p->x = real_of(x), p->y = real_of(y);
  uint8_t r[kLetterValueSize] = {};
  var_get_letter_raw(kTokenR, r);
  std::memcpy(p->r.bytes, r, 12);
  if (is_error(p->x)) return p->x.bytes[1];
  if (is_error(p->y)) return p->y.bytes[1];
  return 0;
}

// Both points of the central difference, or the code that stops it.
int both_sides(GraphScreen* s, int index, const R& t, uint16_t element, Point* plus, Point* minus, R* two_h) {
  GraphFuncTableEntry* e = graph_func_table(s) + index;
  const R h = gscr_deriv_step(&t, gscr_deriv_mode(s, index));
  if (is_error(h)) return h.bytes[1];
  if (const int code = point_at(s, e, op(t, kAdd, h), element, plus)) return code;
  if (const int code = point_at(s, e, op(t, kSub, h), element, minus)) return code;
  *two_h = op(h, kMul, integer(2));
  return 0;
}

// A stopping code comes back negative: its slopes are set and it is returned.
int slopes_failed(int code, BcdReal* const* slopes, int n) {
  const int c = code < 0 ? -code : code;
  int result = 0;
  for (int k = 0; k < n; ++k) result = trace_slope_error(slopes[k], c);
  return code < 0 ? c : result;
}
}  // namespace

int gscr_store_trace_param(GraphScreen* s, GscrTraceRecord* t, int index, uint16_t element) {
  const R x = *t->x, y = *t->y, tv = *t->param;
  BcdReal* const slopes[3] = {&t->slope2, &t->slope3, &t->slope1};
  int result = 0;
  if (is_error(x) || is_error(y)) {
    result = slopes_failed(is_error(x) ? x.bytes[1] : y.bytes[1], slopes, 2);
    trace_slope_error(&t->slope1, ERR_MATH);
  } else {
    Point plus, minus;
    R two_h;
    const int code = both_sides(s, index, tv, element, &plus, &minus, &two_h);
    if (code) {
      result = slopes_failed(code, slopes, 2);
      trace_slope_error(&t->slope1, ERR_MATH);
    } else {
      const R dx = op(plus.x, kSub, minus.x), dy = op(plus.y, kSub, minus.y);
      t->slope2 = op(dx, kDiv, two_h);
      t->slope3 = trace_slope_ratio(dy, two_h);
      t->slope1 = trace_slope_ratio(dy, dx);
    }
  }
  trace_store_letter('T', tv);
  trace_store_letter('X', x);
  trace_store_letter('Y', y);
  return result;
}

int gscr_store_trace_polar(GraphScreen* s, GscrTraceRecord* t, int index, uint16_t element) {
  const R x = *t->x, y = *t->y, theta = *t->param, r = *t->r;
  BcdReal* const slopes[2] = {&t->slope1, &t->slope2};
  int result = 0;
  if (is_error(x) || is_error(y)) {
    result = slopes_failed(is_error(x) ? x.bytes[1] : y.bytes[1], slopes, 2);
  } else {
    Point plus, minus;
    R two_h;
    const int code = both_sides(s, index, theta, element, &plus, &minus, &two_h);
    if (code) {
      result = slopes_failed(code, slopes, 2);
    } else {
      t->slope2 = op(op(plus.r, kSub, minus.r), kDiv, two_h);
      t->slope1 = trace_slope_ratio(op(plus.y, kSub, minus.y), op(plus.x, kSub, minus.x));
    }
  }
  trace_store_letter('X', x);
  trace_store_letter('Y', y);
  trace_store_letter(kTokenTheta, theta);
  trace_store_letter(kTokenR, r);
  return result;
}
