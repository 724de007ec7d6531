// The building blocks of fraction arithmetic on a MixedFraction.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_util.h"

// Folds whole part and sign into the numerator: sign -1 with 2, 1, 3 becomes 0, -7, 3 with sign 1.
void num_exact_frac_improper(MixedFraction* f) {
  BcdWork n = f->whole;
  num_work_mul(&n, &f->denominator);
  num_work_add(&n, &f->numerator);
  f->numerator = n;
  f->whole = exact_const(kExact0);
  if (f->sign < 0) {
    num_work_negate(&f->numerator);
    f->sign = 1;
  }
}

uint16_t num_exact_frac_reduce(BcdWork* numerator, BcdWork* denominator) {
  // Zero has one form here, 0/1, whatever the denominator was.
  if (exact_is_zero(numerator)) {
    *denominator = exact_const(kExact1);
    return 0;
  }
  // The signs must be read before both terms lose them; 6/-4 ends as -3/2.
  bool negative = exact_is_negative(numerator) != exact_is_negative(denominator);
  num_work_abs(numerator);
  num_work_abs(denominator);
  BcdWork g = *numerator;
  num_work_gcd_quiet(&g, denominator);
  uint16_t code = num_work_div(numerator, &g);
  num_work_div(denominator, &g);
  if (negative) num_work_negate(numerator);
  return code;
}

void num_exact_frac_normalize(MixedFraction* f) {
  // The terms' signs count only when there is no whole part, and two negative ones cancel.
  if (exact_is_zero(&f->whole)) {
    if (exact_is_negative(&f->numerator)) f->sign = -f->sign;
    if (exact_is_negative(&f->denominator)) f->sign = -f->sign;
  }
  num_work_abs(&f->whole);
  num_work_abs(&f->numerator);
  num_work_abs(&f->denominator);
}

uint16_t num_exact_frac_carry(MixedFraction* f) {
  // With 0, 7, 3 the quotient 2 moves into the whole part and 7 - 6 = 1 stays as numerator.
  if (num_work_cmp_reg(&f->numerator, &f->denominator) != kNumCmpLess) {
    BcdWork q = f->numerator;
    num_work_div(&q, &f->denominator);
    num_work_int(&q);
    num_work_add(&f->whole, &q);
    num_work_mul(&q, &f->denominator);
    num_work_sub(&f->numerator, &q);
  }
  if (exact_is_negative(&f->numerator)) return 0;
  uint16_t code = num_exact_frac_reduce(&f->numerator, &f->denominator);
  // A failure is handed over in the whole part, where num_exact_frac_split leaves its error value
  // too.
  if (code) f->whole = f->numerator;
  return code;
}
