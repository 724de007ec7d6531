// FMin( and FMax(: a coarse grid over [a, b], then finer grids around the
// best point.
#include <cstring>

#include "firmware/calc/calc_num.h"
#include "firmware/calc/matrix/mat_work.h"
#include "firmware/calc/workers/workers.h"
#include "firmware/number/typed/typed.h"

namespace {

struct Search {
  const CalcExpr* expr;
  const BcdReal* b;
  int maximum;
  BcdReal best_x, best_y;
};

// f at x (x replaced by b beyond b) compared with the best so far: 0, or
// the error code (the evaluation's error value is then in *err).
int visit(Search* s, BcdReal x, BcdReal* err) {
  if (calc_holds(&x, s->b, kRelGt)) x = *s->b;
  CalcValue v{};
  std::memcpy(v.b, x.bytes, 12);
  TupleValue record{};
  uint16_t end = 0;
  if (!calc_eval_with(&v, 'X', kCalcEvalFlags, s->expr, &record, &end)) return std::memcpy(err->bytes, record.b, 12), 1;
  const BcdReal* y = tuple_part(&record, 0);
  // Of equal values the later point wins. Values compare on all their 15
  // digits: near a turn on a level of 2026 the values differ from the
  // level only beyond the 13th place, where "=" takes them for one.
  const int take = num_compare_exact(&s->best_y, y, s->maximum ? kRelLe : kRelGe);
  if (take < 0) return val_set_error(err->bytes, 3), 1;
  if (take == 1) s->best_x = x, s->best_y = *y;
  if (mat_poll_break()) return val_set_error(err->bytes, 1), 1;
  return 0;
}

int fail(const BcdReal& err, BcdReal* x, BcdReal* y) {
  *x = err;
  *y = err;
  return 0;
}

int fail_code(uint8_t code, BcdReal* x, BcdReal* y) {
  BcdReal err;
  val_set_error(err.bytes, code);
  return fail(err, x, y);
}

// x + i * step
BcdReal grid_point(const BcdReal& x, int32_t i, const BcdReal& step) {
  BcdReal k, t, r;
  if (i < 0) {
    const BcdReal m = calc_real_u32(static_cast<uint32_t>(-i));
    calc_op(&m, &step, kOpMul, &t);
    calc_op(&x, &t, kOpSub, &r);
  } else {
    k = calc_real_u32(static_cast<uint32_t>(i));
    calc_op(&k, &step, kOpMul, &t);
    calc_op(&x, &t, kOpAdd, &r);
  }
  return r;
}

}  // namespace

int calc_fmin_fmax(const BcdReal* a, const BcdReal* b, const BcdReal* n, const CalcExpr* expr, int maximum, BcdReal* x,
                   BcdReal* y) {
  const ExactFormsOff exact_off;
  if (calc_holds(a, b, kRelEq)) return fail_code(76, x, y);
  CalcValue nv{};
  std::memcpy(nv.b, n->bytes, 12);
  if (!calc_is_integer_value(&nv)) return fail_code(64, x, y);
  const uint32_t levels = calc_small_int(n);
  if (levels < 1 || levels > 9) return fail_code(16, x, y);

  BcdReal width, h, step, q, count;
  const BcdReal hundred = calc_real_u32(100), one = calc_real_u32(1), ten = calc_real_u32(10);
  if (!calc_op(b, a, kOpSub, &width)) return fail(width, x, y);
  if (!calc_op(&width, &hundred, kOpDiv, &h)) return fail(h, x, y);
  step = calc_pow10(static_cast<int16_t>(num_exponent(&h)));
  if (!calc_op(&width, &step, kOpDiv, &q) || !calc_op(&q, &one, kOpAdd, &count)) return fail(q, x, y);
  BcdReal grid;
  calc_fn(kFnAbs, &count, &grid);
  const BcdReal most = calc_real_u32(32767);
  if (calc_holds(&grid, &most, kRelGt)) return fail_code(8, x, y);
  BcdReal whole;
  calc_fn(kFnInt, &count, &whole);
  const int32_t bound = num_sign(&whole) == kNum3FirstSmaller ? static_cast<int32_t>(num_to_uint32(&whole)) : -1;

  Search s{expr, b, maximum, *a, {}};
  BcdReal err;
  {
    CalcValue v{};
    std::memcpy(v.b, a->bytes, 12);
    TupleValue record{};
    uint16_t end = 0;
    if (!calc_eval_with(&v, 'X', kCalcEvalFlags, expr, &record, &end)) return fail(*tuple_part(&record, 0), x, y);
    s.best_y = *tuple_part(&record, 0);
  }
  for (int32_t i = 0; i <= bound; ++i)
    if (visit(&s, grid_point(*a, i, step), &err)) return fail(err, x, y);
  for (uint32_t level = 2; level <= levels; ++level) {
    calc_op(&step, &ten, kOpDiv, &step);
    const BcdReal centre = s.best_x;
    const int32_t lo = calc_holds(&centre, a, kRelEq) ? 0 : -10;
    const int32_t hi = calc_holds(&centre, b, kRelEq) ? 0 : 10;
    for (int32_t j = lo; j <= hi; ++j)
      if (visit(&s, grid_point(centre, j, step), &err)) return fail(err, x, y);
  }
  const CalcValue zero{};
  CalcValue vx{}, vy{}, tx, ty;
  std::memcpy(vx.b, s.best_x.bytes, 12);
  std::memcpy(vy.b, s.best_y.bytes, 12);
  val_result_tidy(&vx, &zero, &tx);
  val_result_tidy(&vy, &zero, &ty);
  if (val_is_error(tx.b)) return fail_code(tx.b[1], x, y);
  if (val_is_error(ty.b)) return fail_code(ty.b[1], x, y);
  std::memcpy(x->bytes, tx.b, 12);
  std::memcpy(y->bytes, ty.b, 12);
  return 1;
}
