// Simp, the manual simplification command: divides a fraction form's
// numerator and denominator by a given divisor, or by the smallest one found
// on the wheel 2, 3, 5, 7, 11, 13, 17, ... (steps 1, 2, 2, then 4 and 2 in
// turn). The search stops at the smaller part, which the ten-character text
// keeps below 10^5.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_fraction.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/exact/exact_util.h"
#include "registry/error_codes.h"

uint32_t simp_fully_simplified = 0;

uint16_t num_exact_frac_divide_by(const BcdWork* d, MixedFraction* f) {
  BcdWork q1 = f->numerator, q2 = f->denominator;
  if (num_work_div(&q1, d) != 0 || num_work_div(&q2, d) != 0 || !num_work_is_integer(&q1) ||
      !num_work_is_integer(&q2))
    return ERR_CANT_SIMPLIFY;
  f->numerator = q1;
  f->denominator = q2;
  BcdWork g = q1;
  if (num_work_gcd_quiet(&g, &q2) == 0 && bcd_compare(&g, &num_exact_constants[kExact1]) == kNumCmpEqual)
    simp_fully_simplified = 1;
  return 0;
}

namespace {

uint16_t simp_fail(BcdWork* n, BcdWork* v, uint16_t code) {
  *n = exact_const(kExact0);
  return num_work_set_error(v, code);
}

// The smallest wheel divisor that divides both parts, written into n; none
// found marks the fraction fully simplified.
void choose_divisor(BcdWork* n, MixedFraction* f) {
  *n = exact_const(kExact1);
  static const int kFirstSteps[] = {1, 2, 2};
  int32_t d = 2;
  for (int step = 0;; ++step) {
    BcdWork dw;
    exact_set_int(&dw, d);
    if (bcd_compare(&dw, &f->numerator) == kNumCmpGreater || bcd_compare(&dw, &f->denominator) == kNumCmpGreater)
      break;
    if (num_exact_frac_divide_by(&dw, f) == 0) {
      *n = dw;
      return;
    }
    d += step < 3 ? kFirstSteps[step] : (step % 2 == 1 ? 4 : 2);
  }
  simp_fully_simplified = 1;
}

}  // namespace

uint16_t num_exact_simp(BcdWork* n, BcdWork* v) {
  if (!exact_manual_simp()) return 0;
  if (!num_work_is_fraction_form(v)) return simp_fail(n, v, ERR_INVALID_TYPE);
  if (!num_work_is_integer(n)) return simp_fail(n, v, ERR_MUST_BE_INTEGER);
  if (exact_is_negative(n) || num_work_exponent(n) >= 4) return simp_fail(n, v, ERR_OUT_OF_DOMAIN);
  if (bcd_compare(n, &num_exact_constants[kExact1]) == kNumCmpEqual) return 0;
  const BcdWork v0 = *v;
  MixedFraction f;
  if (uint16_t code = num_exact_frac_split(v, &f)) {
    *v = f.whole;
    return code;
  }
  if (exact_is_zero(n)) {
    choose_divisor(n, &f);
  } else if (uint16_t code = num_exact_frac_divide_by(n, &f)) {
    return simp_fail(n, v, code);
  }
  if (num_exact_frac_build(&f, v) == 0) return 0;
  *v = v0;
  return num_work_to_plain(v);
}
