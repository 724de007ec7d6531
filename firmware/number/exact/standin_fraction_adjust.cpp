// STAND-IN until the number library's fraction adjustment exists: a
// working value in fraction form is left as it is. The real routine
// rewrites a fraction-form value (exact kind 10) through the fraction
// adjustment; plain values pass unchanged; a failure leaves {0xF0, code}.
#include "firmware/number/exact/exact_forms.h"

void num_work_fraction_adjust(BcdWork* value) { (void)value; }
