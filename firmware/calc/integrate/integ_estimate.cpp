// When the disagreement of the two rules is only noise in the last digit.
#include "firmware/calc/integrate/integrate.h"
#include "firmware/number/stored/num_stored.h"

bool integ_estimate_is_noise(const BcdReal* e, const BcdReal* k) {
  const uint8_t* b = e->bytes;
  if (num_is_error_value(e) || b[0] >= 0x50) return false;  // an error, or negative
  const uint8_t first = b[1] & 0x0F;
  if (first < 1 || first > 4) return false;
  for (int i = 2; i < 12; ++i)
    if (b[i]) return false;
  // A single digit alone is not enough: 2E+3 beside a piece of 1E+3 is a
  // real disagreement. Only a digit 14 places below the piece is noise.
  return num_exponent(e) <= num_exponent(k) - 14;
}
