// The fraction adjustment of a value read from a letter variable under
// manual simplification (real mode): a fraction form is unpacked and packed
// again, its terms kept unreduced (the user simplifies by hand); a damaged
// form becomes its error value; plain values pass unchanged.
#include "firmware/number/exact/exact_forms.h"

void num_work_fraction_adjust(BcdWork* value) {
  if (!num_work_is_fraction_form(value)) return;
  MixedFraction f;
  if (num_exact_frac_split(value, &f) != 0) {
    *value = f.whole;
    return;
  }
  num_exact_frac_build(&f, value);
}
