// Sine, cosine and tangent in degrees, radians or grads. The angle is
// reduced in its own unit (so multiples of 90 degrees and 100 grads go
// exactly), the remainder is turned into grads and rotated by the engine,
// and the result comes from the ratio of the vector's two components.
#include <cstring>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

namespace {

enum class Trig { Sin, Cos, Tan };

const BcdExt* unit_to_grads(int unit) {
  if (unit == kBcdUnitDegrees) return &bcd_const_10_9;
  if (unit == kBcdUnitRadians) return &bcd_const_200_pi;
  return &bcd_const_one;
}

// The size of a right angle in the unit, divided by 100.
const BcdExt* grads_to_unit(int unit) {
  if (unit == kBcdUnitDegrees) return &bcd_const_0_9;
  if (unit == kBcdUnitRadians) return &bcd_const_pi_200;
  return &bcd_const_one;
}

bool is_negative(const BcdExt* x) { return bcd_exp_word(x) >= kBcdSignBit; }

void flip_sign(BcdExt* x) { bcd_negate(bcd_exp_ptr(x)); }

void set_undefined(BcdExt* x) {
  bcd_clear_ext(x);
  x->bytes[0] = 0x80;
}

// q mod 4 from the last two integer digits of q (digits beyond the 23rd
// are zero, so a q that large counts as a multiple of 4).
int quadrant_of(BcdExt* q) {
  if (!bcd_zero_canon(q)) return 0;
  int e = bcd_exponent_of(bcd_exp_ptr(q));
  if (e < 0 || e >= 23) return 0;
  unsigned units = bcd_nibble(q->bytes, e + 1);
  unsigned tens = e >= 1 ? bcd_nibble(q->bytes, e) : 0;
  return static_cast<int>((tens * 10u + units) % 4u);
}

// 1 / sqrt(1 + c^2) into c; the reciprocal comes first when X > Y.
void inverse_hypot(BcdExt* c, bool reciprocal_first) {
  bcd_mul(c, c);
  bcd_add(c, &bcd_const_one);
  BcdExt one = bcd_const_one;
  if (reciprocal_first) {
    bcd_div(&one, c);
    bcd_sqrt(&one);
  } else {
    bcd_sqrt(c);
    bcd_div(&one, c);
  }
  *c = one;
}

void trig(BcdExt* x, int unit, Trig fn) {
  bool x_neg = is_negative(x);
  BcdExt ax = *x;
  if (x_neg) flip_sign(&ax);
  BcdExt t = ax;
  bcd_mul(&t, unit_to_grads(unit));

  // Below 1E-7 grads-equivalent the sine is the angle in radians.
  if (fn == Trig::Sin && bcd_exp_word(&t) < 0x0993) {
    if (unit == kBcdUnitDegrees) bcd_mul(x, &bcd_const_pi_180);
    else if (unit == kBcdUnitGrads) bcd_mul(x, &bcd_const_pi_200);
    bcd_zero_canon(x);
    return;
  }

  // q: the number of right angles nearest to |x|, from t rounded to 12 digits.
  BcdExt q = t;
  bcd_round_digits(&q, 13);
  bcd_scale10_ext(&q, -2);
  bcd_round_int(&q);
  BcdExt multiple = q;
  bcd_scale10_ext(&multiple, 2);
  bcd_mul(&multiple, grads_to_unit(unit));
  bcd_round15(&multiple);
  BcdExt r = ax;
  bcd_sub_cancel(&r, &multiple);
  int quad = quadrant_of(&q);
  bool q_odd = (quad & 1) != 0;
  bool r_neg = is_negative(&r);
  if (r_neg) flip_sign(&r);

  bool negative;
  switch (fn) {
    case Trig::Tan: negative = (x_neg != r_neg) != q_odd; break;
    case Trig::Sin: negative = (x_neg != (quad >= 2)) != (!q_odd && r_neg); break;
    default: negative = (quad == 1 || quad == 2) != (q_odd && r_neg); break;
  }

  if (!bcd_zero_canon(&r)) {
    // The angle is a multiple of the right angle: read the value off q.
    bcd_clear_ext(x);
    bool one = fn == Trig::Sin ? q_odd : fn == Trig::Cos ? !q_odd : false;
    if (fn == Trig::Tan && q_odd) {
      set_undefined(x);
      return;
    }
    if (one) *x = bcd_const_one;
    if (negative) flip_sign(x);
    return;
  }

  BcdExt g = r, vx, vy;
  bcd_mul(&g, unit_to_grads(unit));
  bcd_rotate_engine(&g, &vx, &vy);
  // tan |r| = Y / X; the other ratio serves the cofunction.
  bool y_over_x = fn == Trig::Tan ? !q_odd : fn == Trig::Sin ? q_odd : !q_odd;
  BcdExt c = y_over_x ? vy : vx;
  bcd_div(&c, y_over_x ? &vx : &vy);
  if (fn != Trig::Tan) inverse_hypot(&c, bcd_compare_ext(&vx, &vy) == 4);
  *x = c;
  bcd_zero_canon(x);
  if (negative) flip_sign(x);
}

}  // namespace

void bcd_sin(BcdExt* x, int unit) { trig(x, unit, Trig::Sin); }
void bcd_cos(BcdExt* x, int unit) { trig(x, unit, Trig::Cos); }
void bcd_tan(BcdExt* x, int unit) { trig(x, unit, Trig::Tan); }
