/*
 * Spells a 16-bit value in hexadecimal, shifting by 12, 8, 4 and 0, so 0x1A2F gives "1A2F".
 */
#include "firmware/screen/calcstring/fmt_hex4.h"

void fmt_hex4(uint16_t value, char* out) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int i = 0; i < 4; ++i) out[i] = kDigits[(value >> (12 - 4 * i)) & 0xF];
}
