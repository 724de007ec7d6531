// A plain decimal to its fraction form, through the fraction search.
#include "firmware/number/exact/exact_fraction.h"
#include "firmware/number/exact/exact_util.h"

uint16_t num_exact_to_fraction(BcdWork* x, const BcdWork* tol) {
  if (uint16_t code = num_work_error_code(x)) return code;
  if (num_work_kind(x) != kBcdClassFinite || num_work_is_integer(x)) return 0;
  BcdWork record[3];
  record[0] = *x;
  if (!num_frac_search(record, tol)) return 0;
  // The search rounded x: search again from the rounded value.
  if (!num_work_is_integer(&record[0]) && !num_frac_search(record, tol)) return 0;
  MixedFraction f{1, record[0], record[1], record[2]};
  if (exact_is_negative(x)) {
    f.sign = -1;
    num_work_abs(&f.whole);
    num_work_abs(&f.numerator);
  }
  return num_exact_frac_build(&f, x);
}
