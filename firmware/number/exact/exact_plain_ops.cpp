// Relations, integer operations and tests that work on plain values: exact
// operands are turned into their decimals first.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_util.h"

// Each generated entry converts b in a copy and a in place. If a cannot be converted, its code is
// returned and op does not run.
#define EXACT_PLAIN_OP(name, op) \
  uint16_t name(BcdWork* a, const BcdWork* b) { return exact_plain_binary(a, b, op); }

EXACT_PLAIN_OP(num_exact_rel_eq, num_work_rel_eq)
EXACT_PLAIN_OP(num_exact_rel_ne, num_work_rel_ne)
EXACT_PLAIN_OP(num_exact_rel_lt, num_work_rel_lt)
EXACT_PLAIN_OP(num_exact_rel_gt, num_work_rel_gt)
EXACT_PLAIN_OP(num_exact_rel_le, num_work_rel_le)
EXACT_PLAIN_OP(num_exact_rel_ge, num_work_rel_ge)
EXACT_PLAIN_OP(num_exact_npr, num_work_npr)
EXACT_PLAIN_OP(num_exact_ncr, num_work_ncr)
EXACT_PLAIN_OP(num_exact_and, num_work_and)
EXACT_PLAIN_OP(num_exact_or, num_work_or)
EXACT_PLAIN_OP(num_exact_xor, num_work_xor)
EXACT_PLAIN_OP(num_exact_rmdr, num_work_rmdr)
EXACT_PLAIN_OP(num_exact_mod, num_work_mod)
EXACT_PLAIN_OP(num_exact_int_div, num_work_int_div)

int num_work_cmp_plain(const BcdWork* a, const BcdWork* b) {
  // Both operands are const for the caller, so the conversion to decimals happens in copies.
  BcdWork pa = exact_plain_copy(a), pb = exact_plain_copy(b);
  return num_work_cmp_reg(&pa, &pb);
}

int num_work_sign_plain(const BcdWork* x) {
  BcdWork p = exact_plain_copy(x);
  return num_work_sign(&p);
}

int num_work_cmp_one(const BcdWork* x) { return num_work_cmp_plain(x, &num_exact_constants[kExact1]); }

int num_work_abs_within(const BcdWork* x, const BcdWork* limit) {
  BcdWork p = exact_plain_copy(x), l = exact_plain_copy(limit);
  // An error on either side answers 0, the same as "outside the limit", so a caller cannot tell
  // the two apart from the result.
  if (exact_is_error(&p) || exact_is_error(&l)) return 0;
  num_work_abs(&p);
  // Only x loses its sign; the limit is compared as given, and equality counts as within.
  return bcd_compare(&p, &l) != kNumCmpGreater ? 1 : 0;
}

// x MOD 2 of an integer: 0, 1, or -1 when x is no integer or MOD fails.
static int mod2(const BcdWork* x) {
  // Fraction, surd and pi forms are no integers to this test, so they give -1 without being
  // evaluated.
  if (!num_work_is_integer(x)) return -1;
  BcdWork r = *x;
  if (num_work_mod(&r, &num_exact_constants[kExact2]) != 0) return -1;
  // Any nonzero remainder counts as odd, so the sign that MOD gives for a negative x does not
  // matter.
  return exact_is_zero(&r) ? 0 : 1;
}

// The -1 of mod2 makes both tests answer 0: for 2.5 neither even nor odd holds, so "not even" must
// not be read as "odd".
int num_work_is_even(const BcdWork* x) { return mod2(x) == 0 ? 1 : 0; }
int num_work_is_odd(const BcdWork* x) { return mod2(x) == 1 ? 1 : 0; }

int16_t num_exact_exponent(const BcdWork* x) {
  BcdWork p = exact_plain_copy(x);
  return num_work_exponent(&p);
}

// The conversion works on a copy, so x keeps its exact form while out receives the integer.
uint16_t num_exact_to_int16(const BcdWork* x, int16_t* out) {
  BcdWork p = exact_plain_copy(x);
  return num_work_to_int16(&p, out);
}
