// What kind of value a working value is: its class or its exact-form kind,
// and the tests built on that.
#include "firmware/number/exact/exact_util.h"

int num_work_kind(const BcdWork* value) {
  int cls = bcd_classify(value);
  unsigned k = exact_k(value);
  if (cls == kBcdClassFinite && k > 9) return static_cast<int>(k);
  return cls;
}

// An error value has K 0 unless its code says otherwise, so the form tests
// answer 0 for every error value with a code.
static int form_is(const BcdWork* value, unsigned k) {
  if (exact_is_error(value) && bcd_exp_word(value) != 0) return 0;
  return exact_k(value) == k ? 1 : 0;
}

int num_work_is_fraction_form(const BcdWork* value) { return form_is(value, 0xA); }
int num_work_is_surd_form(const BcdWork* value) { return form_is(value, 0xB); }
int num_work_is_pi_form(const BcdWork* value) { return form_is(value, 0xC); }

int num_work_is_integer(const BcdWork* value) {
  if (num_work_kind(value) != kBcdClassFinite) return 0;
  BcdWork frac = *value;
  if (num_work_frac(&frac) != 0) return 0;
  return exact_is_zero(&frac) ? 1 : 0;
}

uint16_t num_work_error_code2(const BcdWork* value) { return num_work_error_code(value); }
