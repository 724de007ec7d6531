// Powers and square roots of fraction forms: exact when numerator and
// denominator both give integers, else the plain power or root.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/exact/exact_util.h"
#include "registry/error_codes.h"

namespace {

// n and d tidied; when both are integers the fraction n/d (d/n when invert)
// packed into out. True when that gave an exact form or an integer.
bool pack_integer_ratio(BcdWork n, BcdWork d, bool invert, BcdWork* out) {
  num_work_trim_digits(&n);
  num_work_trim_digits(&d);
  if (!num_work_is_integer(&n) || !num_work_is_integer(&d)) return false;
  MixedFraction f{1, exact_const(kExact0), invert ? d : n, invert ? n : d};
  num_exact_frac_normalize(&f);
  if (!exact_manual_simp() && num_exact_frac_carry(&f) != 0) return false;
  BcdWork r;
  if (num_exact_frac_build(&f, &r) != 0 || !exact_fraction_result(&r)) return false;
  *out = r;
  return true;
}

}  // namespace

uint16_t num_exact_frac_pow(BcdWork* a, const BcdWork* b) {
  MixedFraction A, B;
  if (uint16_t code = num_exact_frac_split(a, &A)) {
    *a = A.whole;
    return code;
  }
  if (uint16_t code = num_exact_frac_split(b, &B)) {
    *a = B.whole;
    return code;
  }
  if (!(A.sign < 0 && !num_work_is_integer(b))) {
    bool invert = B.sign < 0;
    B.sign = 1;
    num_exact_frac_improper(&A);
    num_exact_frac_improper(&B);
    BcdWork e = B.numerator;
    BcdWork n = A.numerator, d = A.denominator;
    if (num_work_div(&e, &B.denominator) == 0 && num_work_pow(&n, &e) == 0 && num_work_pow(&d, &e) == 0 &&
        pack_integer_ratio(n, d, invert, a))
      return 0;
  }
  return exact_plain_binary(a, b, num_work_pow);
}

uint16_t num_exact_frac_sqrt(BcdWork* x) {
  MixedFraction f;
  if (uint16_t code = num_exact_frac_split(x, &f)) {
    *x = f.whole;
    return code;
  }
  if (f.sign < 0) return num_work_set_error(x, ERR_MATH);
  num_exact_frac_improper(&f);
  BcdWork n = f.numerator, d = f.denominator;
  if (num_work_sqrt(&n) == 0 && num_work_sqrt(&d) == 0 && pack_integer_ratio(n, d, false, x)) return 0;
  if (uint16_t code = num_work_to_plain(x)) return code;
  return num_work_sqrt(x);
}
