// Hyperbolic functions from the pair e^|x|, e^-|x|; their inverses as
// natural logarithms; and the short series entries for tiny arguments.
#include <cstring>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

namespace {

enum class Hyp { Sinh, Cosh, Tanh };

bool is_negative(const BcdExt* x) { return bcd_exp_word(x) >= kBcdSignBit; }
void flip_sign(BcdExt* x) { bcd_negate(bcd_exp_ptr(x)); }

void divide_by_int(BcdExt* x, long d) {
  BcdExt den;
  bcd_ext_from_int(&den, d);
  bcd_div(x, &den);
}

void hyperbolic(BcdExt* x, Hyp fn) {
  bool neg = is_negative(x);
  if (neg) flip_sign(x);
  if (bcd_exp_pair(x)) {
    // e^|x| overflowed: the infinities of sinh and cosh, tanh saturates.
    if (fn == Hyp::Tanh) *x = bcd_const_one;
    else bcd_set_plus_inf(x);
    if (neg && fn != Hyp::Cosh) flip_sign(x);
    return;
  }
  BcdExt* inv = &g_bcd.scratch[3];  // e^-|x|
  if (fn == Hyp::Cosh) {
    bcd_add(x, inv);
    divide_by_int(x, 2);
    return;
  }
  BcdExt sum = *x;
  bcd_add(&sum, inv);
  // E - 1/E, or -(E - 1/E) for a negative x.
  bcd_exp_pair_negate(x, neg ? 1 : 0);
  bcd_add(x, inv);
  if (fn == Hyp::Sinh) divide_by_int(x, 2);
  else bcd_div(x, &sum);
}

// x + (c3 / d3) x^3 + (c5 / d5) x^5.
void series(BcdExt* x, long c3, long d3, long c5, long d5) {
  BcdExt c, d;
  bcd_square_scratch(x);
  bcd_ext_from_int(&c, c3);
  bcd_ext_from_int(&d, d3);
  bcd_series_term(x, &c, &d);
  bcd_ext_from_int(&c, c5);
  bcd_ext_from_int(&d, d5);
  bcd_series_term(x, &c, &d);
}

// |x| of 1E25 or more: ln 2|x| (x^2 + 1 equals x^2 in 23 digits).
bool ln_of_double_if_huge(BcdExt* x) {
  uint16_t w = bcd_exp_word(x);
  if (w >= kBcdSignBit) w = static_cast<uint16_t>(w - kBcdSignBit);
  if (w < 0x1025) return false;
  bcd_add(x, x);
  bcd_ln(x);
  return true;
}

// |x| below 1E-3 (exponent -4 or less, sign aside): there asinh and atanh
// take ln(1 + u) of a small u formed without the 1, since ln of a value
// within 1E-3 of 1 would keep only the digits of x that survive beside it.
bool cancels_near_one(const BcdExt* x) {
  uint16_t w = bcd_exp_word(x);
  if (w >= kBcdSignBit) w = static_cast<uint16_t>(w - kBcdSignBit);
  return w < 0x0997;
}

}  // namespace

void bcd_sinh(BcdExt* x) { hyperbolic(x, Hyp::Sinh); }
void bcd_cosh(BcdExt* x) { hyperbolic(x, Hyp::Cosh); }
void bcd_tanh(BcdExt* x) { hyperbolic(x, Hyp::Tanh); }

void bcd_sinh_small(BcdExt* x) { series(x, 1, 6, 1, 120); }
void bcd_tanh_small(BcdExt* x) { series(x, -1, 3, 2, 15); }
void bcd_asinh_small(BcdExt* x) { series(x, -1, 6, 3, 40); }
void bcd_atanh_small(BcdExt* x) { series(x, 1, 3, 1, 5); }

void bcd_asinh(BcdExt* x) {
  if (!bcd_zero_canon(x)) return;
  bool neg = is_negative(x);
  if (neg) flip_sign(x);
  if (cancels_near_one(x)) {
    // |x| + sqrt(x^2 + 1) = 1 + u with u = |x| + x^2 / (1 + sqrt(x^2 + 1)).
    BcdExt sq = *x, den;
    bcd_mul(&sq, x);
    den = sq;
    bcd_add(&den, &bcd_const_one);
    bcd_sqrt(&den);
    bcd_add(&den, &bcd_const_one);
    bcd_div(&sq, &den);
    bcd_add(x, &sq);
    bcd_ln_1p(x);
  } else if (!ln_of_double_if_huge(x)) {
    BcdExt root = *x;
    bcd_mul(&root, x);
    bcd_add(&root, &bcd_const_one);
    bcd_sqrt(&root);
    bcd_add(x, &root);
    bcd_ln(x);
  }
  if (neg) flip_sign(x);
}

void bcd_acosh(BcdExt* x) {
  if (ln_of_double_if_huge(x)) return;
  // (x + 1)(x - 1) keeps the digits of x^2 - 1 near x = 1, and so does
  // ln(1 + u) with u = (x - 1) + sqrt(x^2 - 1): ln of x + sqrt(...) itself
  // would lose as many digits as the result has leading zeros.
  BcdExt plus = *x, minus = *x, m1 = bcd_const_one;
  bcd_add(&plus, &bcd_const_one);
  flip_sign(&m1);
  bcd_add(&minus, &m1);
  *x = minus;
  bcd_mul(&plus, &minus);
  bcd_sqrt(&plus);
  bcd_add(x, &plus);
  bcd_ln_1p(x);
}

void bcd_atanh(BcdExt* x) {
  if (cancels_near_one(x)) {
    // (1 + |x|) / (1 - |x|) = 1 + u with u = 2|x| / (1 - |x|); atanh is odd.
    bool neg = is_negative(x);
    if (neg) flip_sign(x);
    BcdExt den = bcd_const_one, xc = *x;
    bcd_sub(&den, &xc);
    bcd_add(x, x);
    bcd_div(x, &den);
    bcd_ln_1p(x);
    divide_by_int(x, 2);
    if (neg) flip_sign(x);
    return;
  }
  BcdExt num = bcd_const_one, den = bcd_const_one, xc = *x;
  bcd_add(&num, x);
  bcd_sub(&den, &xc);
  bcd_div(&num, &den);
  bcd_ln(&num);
  *x = num;
  if (bcd_tag(x) == kBcdTagNumber) divide_by_int(x, 2);
}
