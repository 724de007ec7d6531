// Reshaping fraction forms: full reduction, the improper form and the test
// whether reduction would change a fraction.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_fraction.h"
#include "firmware/number/exact/exact_util.h"

namespace {

// Packs f into x; when that fails x becomes the plain value it had on entry.
uint16_t pack_or_plain(const MixedFraction* f, BcdWork* x) {
  const BcdWork x0 = *x;
  if (num_exact_frac_build(f, x) == 0) return 0;
  *x = x0;
  return num_work_to_plain(x);
}

}  // namespace

uint16_t num_work_reduce_fraction(BcdWork* x) {
  if (!num_work_is_fraction_form(x)) return 0;
  MixedFraction f;
  if (uint16_t code = num_exact_frac_split(x, &f)) {
    *x = f.whole;
    return code;
  }
  num_exact_frac_carry(&f);
  return pack_or_plain(&f, x);
}

uint16_t num_exact_frac_to_improper(BcdWork* x) {
  if (!num_work_is_fraction_form(x)) return 0;
  MixedFraction f;
  if (uint16_t code = num_exact_frac_split(x, &f)) {
    *x = f.whole;
    return code;
  }
  BcdWork n = f.whole;
  num_work_mul(&n, &f.denominator);
  num_work_add(&n, &f.numerator);
  f.numerator = n;
  f.whole = exact_const(kExact0);
  return pack_or_plain(&f, x);
}

int num_exact_frac_is_reducible(const BcdWork* x) {
  if (!num_work_is_fraction_form(x)) return 0;
  MixedFraction a;
  if (num_exact_frac_split(x, &a) != 0) return 0;
  MixedFraction b = a;
  num_exact_frac_carry(&b);
  return (num_work_cmp_reg(&a.whole, &b.whole) != kNumCmpEqual ||
          num_work_cmp_reg(&a.numerator, &b.numerator) != kNumCmpEqual ||
          num_work_cmp_reg(&a.denominator, &b.denominator) != kNumCmpEqual)
             ? 1
             : 0;
}
