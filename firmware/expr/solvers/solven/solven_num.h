#pragma once
// Working-form arithmetic under short names, by value, for the root search.
#include <cstdint>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/tolerance/num_tolerance.h"
#include "firmware/number/work/num_work.h"

using SnVal = BcdWork;

SnVal sn_num(const char* text);
SnVal sn_int(int32_t n);
SnVal sn_undefined();
SnVal sn_plus_infinity();
inline SnVal sn_add(SnVal a, const SnVal& b) { return num_work_add(&a, &b), a; }
inline SnVal sn_sub(SnVal a, const SnVal& b) { return num_work_sub(&a, &b), a; }
inline SnVal sn_mul(SnVal a, const SnVal& b) { return num_work_mul(&a, &b), a; }
inline SnVal sn_div(SnVal a, const SnVal& b) { return num_work_div(&a, &b), a; }
inline SnVal sn_abs(SnVal a) { return num_work_abs(&a), a; }
inline SnVal sn_neg(SnVal a) { return num_work_negate(&a), a; }
inline SnVal sn_half(const SnVal& a) { return sn_div(a, sn_int(2)); }
// n significant digits.
inline SnVal sn_round(SnVal a, int n) { return num_work_round_digits(&a, static_cast<int16_t>(n + 1)), a; }
inline bool sn_finite(const SnVal& a) { return bcd_classify(&a) == kBcdClassFinite; }
inline bool sn_is_error(const SnVal& a) { return bcd_classify(&a) == kBcdClassError; }
inline bool sn_is_logical(const SnVal& a) {
  const int c = bcd_classify(&a);
  return c == kBcdClassTrue || c == kBcdClassFalse;
}
inline bool sn_zero(const SnVal& a) { return sn_finite(a) && bcd_sign(&a) == 1; }
inline bool sn_pos(const SnVal& a) { return sn_finite(a) && bcd_sign(&a) == 4; }
inline bool sn_neg_value(const SnVal& a) { return sn_finite(a) && bcd_sign(&a) == 2; }
// Both finite and a < b.
inline bool sn_less(const SnVal& a, const SnVal& b) { return sn_finite(a) && sn_finite(b) && bcd_compare(&a, &b) == 2; }
inline bool sn_equal(const SnVal& a, const SnVal& b) {
  return sn_finite(a) && sn_finite(b) && bcd_compare(&a, &b) == 1;
}
// b when a < b, else a.
inline SnVal sn_larger(const SnVal& a, const SnVal& b) { return sn_less(a, b) ? b : a; }
// Decimal exponent: 0 for zero, 5000 for an error.
inline int sn_exp(const SnVal& a) { return num_work_exponent(&a); }
inline bool sn_is_integer(const SnVal& a) {
  SnVal t = a;
  return sn_finite(a) && num_work_frac(&t) == 0 && sn_zero(t);
}
uint16_t sn_error_code(const SnVal& a);
// A unit of the 15th significant digit of a, the step between neighbouring
// stored values there; 0 for 0.
inline SnVal sn_digit_unit(const SnVal& a) {
  if (sn_zero(a)) return SnVal{};
  SnVal t = sn_int(sn_exp(a) - 14);
  num_work_pow10(&t);
  return t;
}
// v rounded to the 15 digits of a stored value, as an evaluation takes it.
inline SnVal sn_stored(const SnVal& v) {
  BcdReal r;
  num_from_work(&v, &r);
  SnVal w;
  num_to_work(&r, &w);
  return w;
}
// The unit of v's last nonzero digit among its 15 stored ones (0 for 0):
// a difference whose terms cancelled keeps only their leading digits, so
// it steps by that unit, far coarser than its own 15th digit.
inline SnVal sn_grain(const SnVal& v) {
  const SnVal s = sn_stored(v);
  if (!sn_finite(s) || sn_zero(s)) return SnVal{};
  int n = 1;
  while (n < 15 && !sn_equal(sn_round(s, n), s)) ++n;
  SnVal t = sn_int(sn_exp(s) - (n - 1));
  num_work_pow10(&t);
  return t;
}
// The point that share of the way from a to b; the golden section's
// shares 0.382 and 0.618 fall between evenly spaced roots (of a wave, a
// sawtooth), where the middle or a third of the way may meet one.
inline const SnVal& sn_golden_share(bool larger) {
  static const SnVal kShares[] = {sn_num("0.381966011250105"), sn_num("0.618033988749895")};
  return kShares[larger];
}
inline SnVal sn_golden(const SnVal& a, const SnVal& b, bool larger = false) {
  return sn_add(a, sn_mul(sn_sub(b, a), sn_golden_share(larger)));
}
// lo <= v <= hi, the ends widened by 4 units of their 15th digit (an
// evaluation's X is rounded so).
// a and b finite, not 0, of opposite signs.
inline bool sn_opposite(const SnVal& a, const SnVal& b) {
  return (sn_pos(a) && sn_neg_value(b)) || (sn_neg_value(a) && sn_pos(b));
}
inline bool sn_within(const SnVal& v, const SnVal& lo, const SnVal& hi) {
  const SnVal four = sn_int(4);
  return !sn_less(v, sn_sub(lo, sn_mul(four, sn_digit_unit(lo)))) &&
         !sn_less(sn_add(hi, sn_mul(four, sn_digit_unit(hi))), v);
}
// A sign change narrowed to neighbouring values lo..hi (values flo, fhi)
// is a jump, not a root, when f changes across it far more (a thousand
// times) than over the steps as wide beside it (values f_out_lo below lo,
// f_out_hi above hi): at a root of any order it changes as much or more.
constexpr int kJumpRatio = 1000;
// A jump keeps |f| about as large at the narrowed ends as it was at the
// wider points it was narrowed from (Int X - 3.5: 0.5 throughout); where it
// fell a thousand times below the larger of those (`around`) the sign
// change is a crossing, however flat f's last digits are beside it.
inline bool sn_fell_to_axis(const SnVal& flo, const SnVal& fhi, const SnVal& around) {
  return sn_less(sn_mul(sn_larger(sn_abs(flo), sn_abs(fhi)), sn_int(kJumpRatio)), around);
}
inline bool sn_jump(const SnVal& f_out_lo, const SnVal& flo, const SnVal& fhi, const SnVal& f_out_hi) {
  const SnVal across = sn_abs(sn_sub(fhi, flo));
  const SnVal beside = sn_larger(sn_abs(sn_sub(flo, f_out_lo)), sn_abs(sn_sub(f_out_hi, fhi)));
  return sn_less(sn_mul(beside, sn_int(kJumpRatio)), across);
}
