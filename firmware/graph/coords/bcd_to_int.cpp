// The integer step of every conversion: it reads the packed digits of the
// stored real directly and handles only the three integer digits a screen
// position can need; anything larger is reported as overflow.
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/number/stored/num_stored.h"

namespace {
// Digit k (0-based: D1..D15) of a stored real.
int digit(const BcdReal& x, int k) {
  const int nibble = k + 3;  // nibbles S, E2, E1 come first
  const uint8_t b = x.bytes[nibble / 2];
  return nibble % 2 ? b & 0x0F : b >> 4;
}
}  // namespace

int graph_bcd_to_int(const BcdReal* value, int32_t* out) {
  BcdReal x = *value;
  if (num_is_error_value(&x)) return 1;
  if ((x.bytes[0] & 0x0F) >= 0x0A) {
    // An exact form: its decimal value.
    BcdWork w;
    num_to_work(&x, &w);
    num_from_work(&w, &x);
  }
  bool all_zero = true;
  for (int k = 0; k < 15 && all_zero; ++k) all_zero = digit(x, k) == 0;
  if (all_zero) {
    *out = 0;
    return 0;
  }
  const int s = x.bytes[0] >> 4;
  const bool negative = s >= 5;
  const int exponent = (negative ? s - 5 : s) * 100 + (x.bytes[0] & 0x0F) * 10 + (x.bytes[1] >> 4) - 100;
  if (exponent >= 3) return negative ? -1 : 1;
  if (exponent < -1) {
    *out = 0;
    return 0;
  }
  // The integer digits, then the fraction from digit `first` on.
  int32_t whole = 0;
  const int first = exponent + 1;
  for (int k = 0; k < first; ++k) whole = whole * 10 + digit(x, k);
  const int lead = digit(x, first);
  bool rest = false;
  for (int k = first + 1; k < 15 && !rest; ++k) rest = digit(x, k) != 0;
  if (!negative) {
    if (lead >= 5) ++whole;
    *out = whole;
  } else {
    // Away from zero only above one half: floor(value + 0.5).
    if (lead > 5 || (lead == 5 && rest)) ++whole;
    *out = -whole;
  }
  return 0;
}
