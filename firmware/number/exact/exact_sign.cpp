// Sign operations, square, reciprocal and tidy on values that may be exact
// forms; the sign changes go through the exact subtraction so that exact
// forms stay exact.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_util.h"

uint16_t num_work_negate_exact(BcdWork* x) {
  BcdWork v = *x;
  *x = exact_const(kExact0);
  return num_exact_sub(x, &v);
}

uint16_t num_work_abs_exact(BcdWork* x) {
  if (uint16_t code = num_work_error_code(x)) return code;
  if (num_work_sign_plain(x) != kNumCmpLess) return 0;
  return num_work_negate_exact(x);
}

uint16_t num_exact_tidy(BcdWork* x) {
  if (num_work_kind(x) >= kNumKindFraction && num_work_kind(x) <= kNumKindPi) return 0;
  return num_work_trim_digits(x);
}

uint16_t num_exact_square(BcdWork* x) {
  BcdWork v = *x;
  return num_exact_mul(x, &v);
}

uint16_t num_exact_reciprocal(BcdWork* x) {
  BcdWork v = *x;
  *x = exact_const(kExact1);
  return num_exact_div(x, &v);
}

uint16_t num_exact_signum(BcdWork* x) {
  if (uint16_t code = num_work_to_plain(x)) return code;
  return num_work_signum(x);
}
