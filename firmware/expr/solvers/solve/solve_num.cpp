/*
 * Builds stored reals from integers, drops signs, reads error codes and rounds to significant
 * digits for the solver, with each result returned by value and the operands left unchanged.
 */
#include "firmware/expr/solvers/solve/solve_num.h"

#include "firmware/expr/core/expr_core.h"
#include "firmware/number/text/num_text.h"

BcdReal solve_int(int32_t n) {
  BcdReal r;
  num_from_int32(&r, n);
  return r;
}

BcdReal solve_abs(const BcdReal& a) {
  if (!solve_is_negative(a)) return a;
  BcdReal r;
  num_func_exact(50, &a, &r);
  return r;
}

uint16_t solve_error_code(const BcdReal& a) { return num_is_error_value(&a) ? a.bytes[1] : 0; }

BcdReal solve_round_sig(const BcdReal& a, int n) {
  BcdReal r;
  num_round_digits(&a, static_cast<int16_t>(n + 1), &r);
  return r;
}
