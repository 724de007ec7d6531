// Tests of stored reals: integer, parity, exact kinds, mixed fractions. An
// error value answers 0 throughout.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/stored/stored_frame.h"
#include "firmware/number/work/num_work.h"

namespace {

// The exact kind sits in the low nibble of byte 0 (the exponent's tens digit).
int kind_nibble_is(const BcdReal* x, unsigned nibble) {
  return !num_is_error_value(x) && (x->bytes[0] & 0xF) == nibble ? 1 : 0;
}

template <int (*Test)(const BcdWork*)>
int exact_test(const BcdReal* x) {
  if (num_is_error_value(x)) return 0;
  BcdWork w;
  num_to_work_exact(x, &w);
  return Test(&w) ? 1 : 0;
}

}  // namespace

int num_is_integer(const BcdReal* x) {
  if (num_is_error_value(x)) return 0;
  BcdReal frac;
  static const BcdReal zero{};
  return num_compare3(num_func(31, x, &frac), &zero) == kNum3Equal ? 1 : 0;
}

int num_is_fraction(const BcdReal* x) { return kind_nibble_is(x, 0xA); }
int num_is_surd(const BcdReal* x) { return kind_nibble_is(x, 0xB); }
int num_is_pi_form(const BcdReal* x) { return kind_nibble_is(x, 0xC); }
int num_is_exact(const BcdReal* x) { return num_is_fraction(x) | num_is_surd(x) | num_is_pi_form(x); }
int num_is_even(const BcdReal* x) { return exact_test<num_work_is_even>(x); }
int num_is_odd(const BcdReal* x) { return exact_test<num_work_is_odd>(x); }

int num_is_mixed_fraction(const BcdReal* x) {
  if (!num_is_fraction(x)) return 0;
  BcdWork w;
  num_to_work_exact(x, &w);
  MixedFraction f;
  if (num_exact_frac_split(&w, &f) != 0) return 0;
  return num_work_sign_plain(&f.whole) == kNumCmpEqual ? 0 : 1;
}
