// Powers and the square root on values that may be exact forms.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_fraction.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/exact/exact_util.h"
#include "registry/error_codes.h"

namespace {

// The first error operand becomes a's value; true when there was one.
bool pass_error(BcdWork* a, const BcdWork* b, uint16_t* code) {
  // When both operands are errors, a's own error wins, because b is looked at only after a.
  if ((*code = num_work_error_code(a)) != 0) return true;
  if ((*code = num_work_error_code(b)) != 0) {
    *a = *b;
    return true;
  }
  return false;
}

bool fraction_or_integer(const BcdWork* x) { return num_work_is_fraction_form(x) || num_work_is_integer(x); }

}  // namespace

uint16_t exact_fraction_or_plain_pow(BcdWork* a, const BcdWork* b) {
  // An integer base with a fraction exponent does not qualify: the fraction worker needs a
  // fraction form in a, and the rest is computed in decimals.
  if (num_work_is_fraction_form(a) && fraction_or_integer(b)) return num_exact_frac_pow(a, b);
  return exact_plain_binary(a, b, num_work_pow);
}

uint16_t num_exact_pow(BcdWork* a, const BcdWork* b) {
  uint16_t code;
  if (pass_error(a, b, &code)) return code;
  bool b_integer = num_work_is_integer(b) != 0;
  if (exact_results_on()) {
    if (num_work_is_surd_form(a) && b_integer) return num_exact_surd_pow(a, b);
    // The first power is the one power that leaves a pi form as it is; for others the base becomes
    // a decimal below.
    if (num_work_is_pi_form(a) && num_work_cmp_one(b) == kNumCmpEqual) return 0;
  }
  BcdWork pb = *b;
  // The return codes can be dropped because a failed conversion leaves its error in the value,
  // where the second pass_error finds it. Fraction forms pass through unchanged.
  num_exact_to_plain_sp(a);
  num_exact_to_plain_sp(&pb);
  if (pass_error(a, &pb, &code)) return code;
  if (num_work_sign_plain(a) == kNumCmpLess && !b_integer) return num_exact_pow_negative(a, &pb);
  if (exact_results_on()) {
    // With manual simplification an exponent may arrive as 2:4; reduced to 1:2, it passes the test
    // for denominator 2.
    if (exact_manual_simp()) num_work_reduce_fraction(&pb);
    // A decimal exponent such as 0.5 becomes 1:2 here and so takes the square root path. If no
    // fraction is found, pb stays a decimal.
    num_exact_to_fraction(&pb, &num_exact_constants[kExact0]);
    MixedFraction f;
    if (num_work_is_fraction_form(&pb) && num_exact_frac_split(&pb, &f) == 0 &&
        bcd_compare(&f.denominator, &num_exact_constants[kExact2]) == kNumCmpEqual)
      return num_exact_pow_half(a, &pb);
  }
  return exact_fraction_or_plain_pow(a, &pb);
}

uint16_t num_exact_pow_half(BcdWork* a, const BcdWork* b) {
  const BcdWork a0 = *a, b0 = *b;
  FractionParts p;
  // Uses a^(w + n/2) = sqrt(a)^(2w + n). The square root overwrites a, which is why a0 is kept for
  // the fallback.
  if (num_exact_frac_parts(b, &p) == 0 && !exact_is_negative(a) &&
      bcd_compare(&p.denominator, &num_exact_constants[kExact2]) == kNumCmpEqual && num_exact_sqrt(a) == 0) {
    // For 4^(1:1:2) the root is 2 and k = 2 * 1 + 1 = 3, giving 8. Whole and numerator both carry
    // the sign, so a negative exponent gives a negative k.
    BcdWork k = p.whole;
    num_work_mul(&k, &num_exact_constants[kExact2]);
    num_work_add(&k, &p.numerator);
    if (exact_results_on() && num_work_is_surd_form(a)) return num_exact_surd_pow(a, &k);
    num_exact_to_plain_sp(a);
    if (num_work_is_fraction_form(a)) return num_exact_frac_pow(a, &k);
    // Only a failure of this plain power goes on to the restored operands; the surd and fraction
    // branches return their code directly.
    if (exact_plain_binary(a, &k, num_work_pow) == 0) return 0;
  }
  *a = a0;
  BcdWork pb = b0;
  num_exact_to_plain_sp(a);
  num_exact_to_plain_sp(&pb);
  return exact_fraction_or_plain_pow(a, &pb);
}

uint16_t num_exact_pow_negative(BcdWork* a, const BcdWork* b) {
  uint16_t code;
  if (pass_error(a, b, &code)) return code;
  BcdWork record[3];
  record[0] = *b;
  num_work_abs_exact(&record[0]);
  if (exact_manual_simp()) num_work_reduce_fraction(&record[0]);
  // A negative base has a real power only when the exponent is a fraction with an odd denominator.
  // An exponent with no such fraction is answered with the non-real error.
  if (!num_frac_search(record, &num_exact_constants[kExact0]) || num_work_is_even(&record[2]))
    return num_work_set_error(a, ERR_NON_REAL);
  // k is the numerator of |b| as an improper fraction, and its parity decides the sign. For
  // (-8)^(5/3) the record is 1, 2, 3, so k = 1 * 3 + 2 = 5 is odd and 32 becomes -32.
  BcdWork k = record[0];
  num_work_mul(&k, &record[2]);
  num_work_add(&k, &record[1]);
  num_work_abs_exact(a);
  // A value whose sign the exact routines cannot take (a damaged form) would
  // come back here: it gets the plain power instead.
  if (num_work_sign_plain(a) == kNumCmpLess) return exact_plain_binary(a, b, num_work_pow);
  // The base is no longer negative, so this call cannot enter the negative branch again.
  code = num_exact_pow(a, b);
  if (code == 0 && num_work_is_odd(&k)) code = num_work_negate_exact(a);
  return code;
}

uint16_t num_exact_sqrt(BcdWork* x) {
  if (exact_results_on()) return num_exact_sqrt_exact(x);
  return exact_sqrt_plain_kinds(x);
}

uint16_t exact_sqrt_plain_kinds(BcdWork* x) {
  // Surds and pi forms have to become decimals before the root; a fraction form stays and goes to
  // its own worker.
  if (uint16_t code = num_exact_to_plain_sp(x)) return code;
  if (num_work_is_fraction_form(x)) return num_exact_frac_sqrt(x);
  return num_work_sqrt(x);
}
