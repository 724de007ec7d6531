// Plain stand-ins for the exact-form entries that the working-form routines
// call. Until exact-form arithmetic exists, no exact form can be turned into
// a decimal: num_work_to_plain answers one with error 3, and the other
// entries run their plain counterparts.
#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/work/num_work.h"

uint16_t num_work_to_plain(BcdWork* value) {
  int kind = num_work_kind(value);
  if (kind == kNumKindFraction || kind == kNumKindSurd || kind == kNumKindPi)
    return num_work_set_error(value, 3);
  return 0;
}

int num_work_is_integer(const BcdWork* value) {
  if (num_work_kind(value) != kBcdClassFinite) return 0;
  BcdWork frac;
  bcd_copy(value, &frac);
  if (num_work_frac(&frac) != 0) return 0;
  return bcd_exp_word(&frac) == 0 ? 1 : 0;
}

uint16_t num_work_abs_exact(BcdWork* x) { return num_work_abs(x); }

uint16_t num_exact_add(BcdWork* a, const BcdWork* b) {
  BcdWork pb;
  bcd_copy(b, &pb);
  uint16_t code = num_work_to_plain(a);
  if (code) return code;
  num_work_to_plain(&pb);
  return num_work_add(a, &pb);
}

uint16_t num_exact_mul(BcdWork* a, const BcdWork* b) {
  BcdWork pb;
  bcd_copy(b, &pb);
  uint16_t code = num_work_to_plain(a);
  if (code) return code;
  num_work_to_plain(&pb);
  return num_work_mul(a, &pb);
}

uint16_t num_exact_reciprocal(BcdWork* x) {
  uint16_t code = num_work_to_plain(x);
  if (code) return code;
  return num_work_recip(x);
}
