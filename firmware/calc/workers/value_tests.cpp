// The integer test and the small-integer reader of the workers.
#include "firmware/calc/workers/workers.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"

int calc_is_integer_value(const CalcValue* value) {
  if (val_kind(value->b) != ValKind::Scalar || val_is_complex(value->b)) return 0;
  CalcValue frac;
  val_frac(value, &frac, 0);
  const BcdReal zero{};
  BcdReal f;
  for (int k = 0; k < 12; ++k) f.bytes[k] = frac.b[k];
  return num_compare(&f, &zero, 5) == 1 ? 1 : 0;
}

uint32_t calc_small_int(const BcdReal* x) {
  const uint8_t* b = x->bytes;
  if (b[0] != 0x10) return 0;  // positive, exponent 0..9
  // Byte 1 holds the exponent in its high nibble and the leading digit in its low one; the other
  // 14 digits follow two to a byte.
  const int exponent = b[1] >> 4;
  uint8_t digits[15];
  digits[0] = b[1] & 0x0F;
  for (int k = 0; k < 7; ++k) {
    digits[1 + 2 * k] = b[2 + k] >> 4;
    digits[2 + 2 * k] = b[2 + k] & 0x0F;
  }
  if (exponent > 2) return 0;
  // Digits after the units place must be zero: 12.5 has exponent 1, so the 5 at index 2 rejects
  // it.
  for (int k = exponent + 1; k < 15; ++k)
    if (digits[k]) return 0;
  // The second and third digits share b[2], so 255 passes with 0x55 and 256 fails with 0x56.
  if (exponent == 2 && (digits[0] > 2 || (digits[0] == 2 && b[2] > 0x55))) return 0;
  uint32_t n = 0;
  for (int k = 0; k <= exponent; ++k) n = n * 10 + digits[k];
  return n;
}
