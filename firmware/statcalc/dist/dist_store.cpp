// A working result into a stored real, with results past the stored range
// shown at its edge.
#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/dist/dist_params.h"

void dist_store_result(const BcdWork* value, BcdReal* out) {
  if (bcd_classify(value) == kBcdClassFinite) {
    // An exact form is looked at as its decimal value, for the test only.
    BcdWork plain = *value;
    num_work_to_plain(&plain);
    // fixed: a stored real ends below 1E100: a larger result is shown at that edge
    if (num_work_error_code(&plain) == 0 && num_work_exponent(&plain) >= 100) {
      *out = num_real_from_text(num_work_sign(&plain) == kNumCmpLess ? "-9.99E99" : "9.99E99");
      return;
    }
  }
  num_from_work(value, out);
}
