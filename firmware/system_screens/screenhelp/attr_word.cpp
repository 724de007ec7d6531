// The packed attribute word of the storage screens: six 4-bit fields, then
// eight one-bit flags from bit 24.
#include "firmware/system_screens/screenhelp/screenhelp.h"

namespace {
// The flag base is added to the field number itself: field 6 lands on bit 24, field 13 on bit 31.
constexpr int kNibbleFields = 6, kFields = 14, kFlagBase = 18;
}  // namespace

void fls_attr_set(uint32_t* word, int field, uint32_t value) {
  if (!word || field < 0 || field >= kFields) return;
  if (field < kNibbleFields) {
    *word = (*word & ~(0xFu << (4 * field))) | ((value & 0xFu) << (4 * field));
  } else {
    uint32_t bit = 1u << (kFlagBase + field);
    *word = value ? *word | bit : *word & ~bit;
  }
}

uint32_t fls_attr_get(uint32_t word, int field) {
  if (field < 0 || field >= kFields) return 0;
  if (field < kNibbleFields) return word >> (4 * field) & 0xFu;
  return word >> (kFlagBase + field) & 1u;
}

// Needs seven characters in out. A first field of 10 turns all six into '#'; otherwise 15 prints
// as a blank and 12 as '2'.
void fls_attr_digits(uint32_t word, char* out) {
  for (int k = 0; k < kNibbleFields; ++k) {
    uint32_t v = fls_attr_get(word, k);
    out[k] = fls_attr_get(word, 0) == 10 ? '#' : v == 15 ? ' ' : static_cast<char>('0' + v % 10);
  }
  out[kNibbleFields] = 0;
}
