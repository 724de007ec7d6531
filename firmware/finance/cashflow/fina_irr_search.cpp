// The bracket: -50 % against 0, or 0 against a rate doubled from 100 %
// until the NPV takes the first flow's sign; then Newton's steps kept inside
// it, halving it instead whenever a step would leave it or fails to halve
// the step before last.
#include "firmware/finance/cashflow/fina_irr_search.h"

#include "firmware/finance/fina_real.h"
#include "registry/error_codes.h"

namespace {

int sign_of(const BcdReal& x) {
  if (fina_is_zero(x)) return 0;
  return fina_is_negative(x) ? -1 : 1;
}

struct Search {
  FinaWork* w;
  int first_sign;
  FinaNpvPass npv;
  int passes = 0;

  // The NPV's sign at rate i relative to the first flow's: 1 the same, -1
  // the other, 0 a root; an error code in *code.
  int side(const BcdReal& i, uint16_t* code) {
    if (++passes > kFinaIrrSearchPasses) {
      *code = ERR_TIME_OUT;
      return 0;
    }
    w->i = i;
    *code = npv(w);
    if (!*code && fina_error_code(w->f)) *code = ERR_INVALID_SETTING;
    return *code ? 0 : sign_of(w->f) * first_sign;
  }
};

BcdReal larger_size(const BcdReal& a, const BcdReal& b) {
  const BcdReal x = fina_abs(a), y = fina_abs(b);
  return fina_not_above(x, y) ? y : x;
}

// lo below the rate (NPV of the last flow's sign), hi above it; settled
// when the step or the bracket is within 1E-10 of the larger end.
uint16_t refine(Search* s, BcdReal lo, BcdReal hi, BcdReal* rate) {
  constexpr uint32_t kSettledUlps = num_digits_ulps(10);
  const BcdReal two = fina_int(2);
  BcdReal x = fina_div(fina_add(lo, hi), two);
  BcdReal step = fina_sub(hi, lo), step_before = step;
  for (;;) {
    uint16_t code = 0;
    const int side = s->side(x, &code);
    if (code) return code;
    if (side == 0) return *rate = x, 0;
    if (side > 0)
      hi = x;
    else
      lo = x;
    BcdReal next = fina_sub(x, fina_div(s->w->f, s->w->df));
    const bool inside = !fina_error_code(next) && !fina_not_above(next, lo) && !fina_not_above(hi, next);
    const BcdReal newton_step = fina_abs(fina_sub(next, x));
    if (!inside || !fina_not_above(fina_mul(newton_step, two), step_before)) next = fina_div(fina_add(lo, hi), two);
    step_before = step;
    step = fina_abs(fina_sub(next, x));
    const BcdReal size = larger_size(lo, hi);
    if (fina_near_zero(step, size, kSettledUlps) || fina_near_zero(fina_sub(hi, lo), size, kSettledUlps))
      return *rate = next, 0;
    x = next;
  }
}

}  // namespace

uint16_t fina_irr_search(FinaWork* w, int first_sign, const BcdReal& npv_zero, FinaNpvPass npv, BcdReal* result) {
  Search s{w, first_sign, npv};
  const BcdReal half_down = fina_const("-0.5");
  uint16_t code = 0;
  const int at_half = s.side(half_down, &code);
  if (code) return code;
  if (at_half == 0) return *result = fina_int(-50), 0;
  if (at_half > 0) return ERR_OUT_OF_RANGE;  // the rate lies below -50 %
  BcdReal lo = half_down, hi{}, rate;
  if (sign_of(npv_zero) * first_sign < 0) {
    lo = hi;
    for (BcdReal b = fina_int(1);; b = fina_mul(b, fina_int(2))) {
      const int side = s.side(b, &code);
      if (code) return code;
      if (side == 0) return *result = fina_mul(b, fina_int(100)), 0;
      if (side > 0) {
        hi = b;
        break;
      }
      lo = b;
    }
  }
  if ((code = refine(&s, lo, hi, &rate))) return code;
  *result = fina_mul(rate, fina_int(100));
  return 0;
}
