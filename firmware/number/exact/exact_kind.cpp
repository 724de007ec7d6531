// The kind of a working value: its class, or the exact-form kind.
#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/kernel/bcd_kernel.h"

int num_work_kind(const BcdWork* value) {
  BcdWork copy;
  bcd_copy(value, &copy);
  int cls = bcd_classify(&copy);
  unsigned k = (bcd_exp_word(&copy) >> 4) & 0xF;
  if (cls == kBcdClassFinite && k > 9) return static_cast<int>(k);
  return cls;
}
