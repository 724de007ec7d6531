// Storing working values as stored reals: 15 digits as they stand, exponents
// -99 to 99; anything else becomes zero or error 3.
#include <cstring>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_underflow.h"

static void store_error(BcdReal* dst, uint8_t code) {
  dst->bytes[0] = 0xF0;
  dst->bytes[1] = code;
}

void num_from_work(const BcdWork* src, BcdReal* dst) {
  std::memset(dst->bytes, 0, sizeof dst->bytes);
  unsigned tag = bcd_tag(src);
  uint16_t w = bcd_exp_word(src);
  unsigned t = w >> 12, h = (w >> 8) & 0xF, k = (w >> 4) & 0xF, o = w & 0xF;
  if (tag == kBcdTagError) {
    store_error(dst, static_cast<uint8_t>(w));
    return;
  }
  if (tag != kBcdTagNumber) {
    store_error(dst, 3);
    return;
  }
  if ((w & 0xFF) == 0 && src->bytes[0] == 0) return;  // zero, the negative zero too
  if (t == 1 || t == 6) {
    if (h != 0) {
      store_error(dst, 3);  // exponent 100 or more
      return;
    }
  } else if (k == 0xB || k == 0xC) {
    // surd and pi forms with a zero sign nibble: copied as they stand
  } else if (t == 0 || t == 5) {
    if (h != 9 || (w & 0xFF) == 0) {  // exponent -100 or below: zero
      BcdWork kept;
      if (num_underflow_lost(src, false, &kept)) num_from_work(&kept, dst);
      return;
    }
  } else {
    store_error(dst, 3);
    return;
  }
  std::memcpy(dst->bytes + 2, src->bytes + 1, 7);
  dst->bytes[1] = static_cast<uint8_t>((o << 4) | (src->bytes[0] & 0xF));
  dst->bytes[0] = static_cast<uint8_t>((t << 4) | k);
}
