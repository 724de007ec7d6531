// Exact forms to their plain decimal values.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_util.h"

uint16_t num_work_to_plain(BcdWork* value) {
  int kind = num_work_kind(value);
  if (kind == kNumKindSurd || kind == kNumKindPi) return num_exact_to_plain_sp(value);
  if (kind != kNumKindFraction) return 0;
  MixedFraction f;
  // A failed split leaves its error value in the whole part, which becomes the result.
  if (uint16_t code = num_exact_frac_split(value, &f)) {
    *value = f.whole;
    return code;
  }
  BcdWork v = f.numerator;
  // The parts are non-negative, so the sign comes last: for -(1:1:2), 1 / 2 = 0.5, plus 1 is 1.5,
  // negated -1.5.
  uint16_t code = num_work_div(&v, &f.denominator);
  if (code == 0) code = num_work_add(&v, &f.whole);
  if (code == 0 && f.sign < 0) code = num_work_negate(&v);
  *value = v;
  return code;
}

uint16_t num_exact_to_plain_sp(BcdWork* value) {
  int kind = num_work_kind(value);
  if (kind == kNumKindSurd) {
    SurdPair p;
    if (uint16_t code = num_exact_surd_split(value, &p)) {
      *value = p.term[0].coefficient;
      return code;
    }
    return exact_pair_value(&p, value);
  }
  if (kind == kNumKindPi) {
    uint16_t code = num_exact_pi_coef(value);
    // The table's pi is a plain decimal and the coefficient a fraction or integer, so this product
    // takes the plain path and does not return here with a pi form.
    if (code == 0) code = num_exact_mul(value, &num_exact_constants[kExactPi]);
    return code;
  }
  return 0;
}
