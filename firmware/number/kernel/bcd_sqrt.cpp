// Square root, digit by digit: each root digit by repeated subtraction of
// the odd numbers 20q + 1, 20q + 3, ... (the 5m method without the factor 5).
#include <cstring>

#include "firmware/number/kernel/bcd_fixed.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

void bcd_sqrt(BcdExt* x) {
  if (!bcd_zero_canon(x)) return;
  int e = bcd_exponent_of(bcd_exp_ptr(x));
  bool odd = (e & 1) != 0;
  int e_even = odd ? e - 1 : e;
  // Radicand digits in pairs from nibble 0: odd exponents pair D1 D2
  // (10m), even ones 0 D1.
  uint8_t d[48];
  std::memset(d, 0, sizeof d);
  int at = odd ? 0 : 1;
  for (int i = 1; i <= 23; ++i) d[at + i - 1] = static_cast<uint8_t>(bcd_nibble(x->bytes, i) % 10u);
  BcdFixed r = 0, q = 0;
  for (int digit = 0; digit < 23; ++digit) {
    r = r * 100u + d[2 * digit] * 10u + d[2 * digit + 1];
    BcdFixed s = q * 20u + 1u;
    unsigned n = 0;
    while (r >= s && n < 9) {
      r -= s;
      s += 2u;
      ++n;
    }
    q = q * 10u + n;
  }
  // q holds 23 root digits, the first one at the units of sqrt(m or 10m).
  bcd_ext_from_fixed(x, q, e_even / 2 - 22, false);
}
