// Square root, digit by digit, on five times the radicand: with A = 5N the
// amounts to subtract for one root digit are 5, 15, 25, ... after the root
// found so far (R = root digits, the digit being formed, a trailing 5), so
// the root's digits appear in R without any multiplication.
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
  BcdFixed a = 0, q = 0;
  for (int digit = 0; digit < 23; ++digit) {
    a = a * 100u + 5u * (d[2 * digit] * 10u + d[2 * digit + 1]);
    BcdFixed r = q * 100u + 5u;
    unsigned n = 0;
    while (a >= r && n < 9) {
      a -= r;
      r += 10u;
      ++n;
    }
    q = q * 10u + n;
  }
  // q holds 23 root digits, the first one at the units of sqrt(m or 10m).
  bcd_ext_from_fixed(x, q, e_even / 2 - 22, false);
}
