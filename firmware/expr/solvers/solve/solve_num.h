#pragma once
// Small arithmetic on stored reals that the solvers repeat: the number
// library's operations under short names.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_stored.h"

BcdReal solve_int(int32_t n);
inline BcdReal solve_op(const BcdReal& a, const BcdReal& b, uint16_t code) {
  BcdReal r;
  num_binop(&a, &b, code, &r);
  return r;
}
inline BcdReal solve_add(const BcdReal& a, const BcdReal& b) { return solve_op(a, b, 0); }
inline BcdReal solve_sub(const BcdReal& a, const BcdReal& b) { return solve_op(a, b, 1); }
inline BcdReal solve_mul(const BcdReal& a, const BcdReal& b) { return solve_op(a, b, 2); }
inline BcdReal solve_div(const BcdReal& a, const BcdReal& b) { return solve_op(a, b, 3); }
inline bool solve_is_zero(const BcdReal& a) { return num_sign(&a) == kNum3Equal; }
inline bool solve_is_negative(const BcdReal& a) { return num_sign(&a) == kNum3FirstGreater; }
inline bool solve_is_positive(const BcdReal& a) { return num_sign(&a) == kNum3FirstSmaller; }
inline bool solve_less(const BcdReal& a, const BcdReal& b) { return num_compare(&a, &b, 8) == 1; }
inline bool solve_equal(const BcdReal& a, const BcdReal& b) { return num_compare(&a, &b, 5) == 1; }
BcdReal solve_abs(const BcdReal& a);
// The error code of a stored value, 0 for a number.
uint16_t solve_error_code(const BcdReal& a);
// n significant digits (num_round_digits counts one more).
BcdReal solve_round_sig(const BcdReal& a, int n);
