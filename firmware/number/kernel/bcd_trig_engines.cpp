// The two engines over the arctangent table: arctangent by vector
// pseudo-division, and the rotation of (1, 0) by an angle in grads.
#include <cstring>

#include "firmware/number/kernel/bcd_fixed.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

// 23 digits from nibble 1 on, D1 at the units place: 1 <= m < 10 for a
// normalised record (the tag position has no place here).
static BcdFixed mantissa(const BcdExt* x) {
  return (bcd_fixed_of_digits(x->bytes) % bcd_fixed_pow10(23)) * 10u;
}

// v * 10^p, cut (p below -38 gives 0; p is small and positive only for
// arguments beyond an engine's range, whose result has no meaning).
static BcdFixed scaled(BcdFixed v, int p) {
  if (p >= 0) return v * bcd_fixed_pow10(p > 3 ? 3 : p);
  return bcd_fixed_shr(v, -p);
}

void bcd_atan_engine(BcdExt* t) {
  if (!bcd_zero_canon(t)) return;
  int e = bcd_exponent_of(bcd_exp_ptr(t));
  bool neg = bcd_exp_word(t) >= kBcdSignBit;
  // A = 10^k * t with k = -e (the digits of t, D1 at the units place),
  // B = 1: the vector (1, t) is rotated back toward the x axis.
  int k0 = -e;
  if (k0 < 0) k0 = 0;  // t <= 1 for every caller; larger t only loses meaning
  BcdFixed a = scaled(mantissa(t), e + k0);
  BcdFixed b = bcd_fixed_pow10(kBcdFixedDecimals);
  uint8_t* q = g_bcd.counts;
  bcd_pdiv_atan(&a, &b, k0, 23, q);
  // Quarter turns scaled by 10^k0; grads are quarter turns times 100.
  BcdFixed sum = bcd_pmul_table(q, true, k0, 23);
  bcd_ext_from_fixed(t, sum, 2 - kBcdFixedDecimals - k0, neg);
}

void bcd_rotate_engine(const BcdExt* g, BcdExt* x_out, BcdExt* y_out) {
  BcdExt angle = *g;
  if (!bcd_zero_canon(&angle)) {
    // No rotation: the vector stays (1, 0).
    *x_out = bcd_const_one;
    bcd_clear_ext(y_out);
    return;
  }
  int e = bcd_exponent_of(bcd_exp_ptr(&angle));
  // g / 100 quarter turns with D1 at the first decimal when k = 1 - e.
  int k0 = 1 - e;
  if (k0 < 0) k0 = 0;  // angles up to 100 grads; more only loses meaning
  BcdFixed a = scaled(mantissa(&angle), e - 2 + k0);
  uint8_t* q = g_bcd.counts;
  bcd_pdiv_table(&a, true, k0, 23, q);
  BcdFixed vx, vy;
  bcd_pmul_rotate(q, k0, 23, &vx, &vy);
  // x keeps 23 decimals; y is scaled by 10^k0 as well.
  bcd_ext_from_fixed(x_out, vx, -kBcdFixedDecimals, false);
  bcd_ext_from_fixed(y_out, vy, -kBcdFixedDecimals - k0, false);
}
