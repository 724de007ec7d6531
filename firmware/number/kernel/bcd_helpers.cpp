// Helpers shared by the hyperbolic functions, the series entries and the
// permutation loops.
#include <cstring>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

int bcd_exp_pair(BcdExt* x) {
  bcd_exp(x);
  uint16_t w = bcd_exp_word(x);
  if (x->bytes[0] >= 0x40 || w == 0 || w == kBcdSignBit) return 1;
  g_bcd.scratch[2] = *x;
  BcdExt* inv = &g_bcd.scratch[3];
  *inv = bcd_const_one;
  bcd_div(inv, x);
  return 0;
}

void bcd_exp_pair_negate(BcdExt* x, int flag) {
  BcdExt* target = flag < 1 ? &g_bcd.scratch[3] : x;
  uint16_t w = bcd_exp_word(target);
  if (w != 0) bcd_set_exp_word(target, static_cast<uint16_t>(w + kBcdSignBit));
}

void bcd_square_scratch(const BcdExt* x) {
  g_bcd.scratch[2] = *x;
  g_bcd.scratch[3] = *x;
  bcd_mul(&g_bcd.scratch[2], x);
}

void bcd_series_term(BcdExt* x, const BcdExt* c, const BcdExt* d) {
  BcdExt* power = &g_bcd.scratch[3];
  bcd_mul(power, &g_bcd.scratch[2]);
  BcdExt term = *c;
  bcd_mul(&term, power);
  bcd_div(&term, d);
  bcd_add(x, &term);
}

int bcd_factorial_step(const BcdExt* n, BcdExt* out) {
  BcdExt two;
  std::memset(two.bytes, 0, 16);
  two.bytes[0] = 0x02;
  bcd_set_exp_word(&two, kBcdExpOne);
  if (bcd_compare_ext(n, &two) == 2) return 0;
  *out = *n;
  BcdExt m1 = bcd_const_one;
  bcd_sub(out, &m1);
  return 1;
}
