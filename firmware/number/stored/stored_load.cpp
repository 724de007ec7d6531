// Loading stored reals into the working form.
#include <cstring>

#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/bcd_real.h"

static bool stored_is_error(const BcdReal* src) {
  return (src->bytes[0] >> 4) == 0xF && src->bytes[1] != 0;
}

static void load_error(const BcdReal* src, BcdWork* dst) {
  dst->bytes[0] = 0xF0;
  bcd_set_exp_word(dst, src->bytes[1]);
}

// Digits and exponent word of a stored value that is no error. With
// exact_kinds, a K of 0xA-0xC keeps the word even when D1 is 0.
static void load_number(const BcdReal* src, BcdWork* dst, bool exact_kinds) {
  unsigned s = src->bytes[0] >> 4;
  unsigned e2 = src->bytes[0] & 0xF;
  unsigned e1 = src->bytes[1] >> 4;
  std::memcpy(dst->bytes, src->bytes + 1, 8);
  dst->bytes[0] &= 0x0F;
  dst->bytes[8] = 0;
  dst->bytes[9] = 0;
  bool exact = exact_kinds && e2 >= 0xA && e2 <= 0xC;
  if (!exact && (dst->bytes[0] & 0xF) == 0) {
    bcd_set_exp_word(dst, 0);
    return;
  }
  unsigned w = s * 0x1000 + e2 * 0x10 + e1;
  if (s == 0 || s == 5) w += 0x900;
  bcd_set_exp_word(dst, static_cast<uint16_t>(w));
}

BcdWork* num_to_work_exact(const BcdReal* src, BcdWork* dst) {
  if (stored_is_error(src)) load_error(src, dst);
  else load_number(src, dst, true);
  return dst;
}

void num_to_work(const BcdReal* src, BcdWork* dst) {
  if (stored_is_error(src)) {
    load_error(src, dst);
    return;
  }
  // Through the plain form: load exactly, turn an exact form into its
  // decimal, store, and load that again with the zero rule for every value.
  BcdWork w;
  std::memset(w.bytes, 0, sizeof w.bytes);
  num_to_work_exact(src, &w);
  num_work_to_plain(&w);
  BcdReal plain;
  num_from_work(&w, &plain);
  // The decimal may have failed (an exact form that cannot be evaluated):
  // its error value loads as an error, never as digits.
  if (stored_is_error(&plain)) load_error(&plain, dst);
  else load_number(&plain, dst, false);
}

uint16_t num_work_set_error(BcdWork* value, uint16_t code) {
  value->bytes[0] = 0xF0;
  bcd_set_exp_word(value, code);
  return code;
}

uint16_t num_work_error_code(const BcdWork* value) {
  return bcd_tag(value) == kBcdTagError ? bcd_exp_word(value) : 0;
}
