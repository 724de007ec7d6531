// Arctangent, arcsine and arccosine, in grads (a right angle is 100).
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

static bool is_negative(const BcdExt* x) { return bcd_exp_word(x) >= kBcdSignBit; }

static void hundred(BcdExt* x) { bcd_ext_from_int(x, 100); }

// atan of t (any sign) in grads; above 1 through 100 - atan(1 / t).
static void atan_grads(BcdExt* t) {
  if (!bcd_zero_canon(t)) return;
  bool neg = is_negative(t);
  if (neg) bcd_negate(bcd_exp_ptr(t));
  bool invert = bcd_compare_ext(t, &bcd_const_one) == 4;
  if (invert) {
    BcdExt one = bcd_const_one;
    bcd_div(&one, t);
    *t = one;
  }
  bcd_atan_engine(t);
  if (invert) {
    BcdExt h;
    hundred(&h);
    bcd_negate(bcd_exp_ptr(t));
    bcd_add(t, &h);
  }
  if (neg) bcd_negate(bcd_exp_ptr(t));
}

void bcd_atan(BcdExt* x) { atan_grads(x); }

void bcd_asin(BcdExt* x) {
  if (!bcd_zero_canon(x)) return;
  // 1 - x^2 as (1 - x)(1 + x) keeps its digits near |x| = 1.
  BcdExt one_minus = bcd_const_one, xc = *x, one_plus = *x;
  bcd_sub(&one_minus, &xc);
  bcd_add(&one_plus, &bcd_const_one);
  bcd_mul(&one_minus, &one_plus);
  bcd_sqrt(&one_minus);
  if (!bcd_zero_canon(&one_minus)) {
    bool neg = is_negative(x);
    hundred(x);
    if (neg) bcd_negate(bcd_exp_ptr(x));
    return;
  }
  bcd_div(x, &one_minus);
  atan_grads(x);
}

void bcd_acos(BcdExt* x) {
  bcd_asin(x);
  BcdExt h;
  hundred(&h);
  bcd_negate(bcd_exp_ptr(x));
  bcd_add(x, &h);
}
