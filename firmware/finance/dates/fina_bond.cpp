// Bond price from the yield, and the yield from the price by Newton's
// method on the price-yield relation.
#include "firmware/finance/dates/fina_dates.h"
#include "firmware/finance/fina_real.h"
#include "firmware/finance/tvm/fina_work.h"
#include "firmware/number/poll/num_poll.h"
#include "registry/error_codes.h"

namespace {
// What price and yield share: the schedule and the coupon per period.
struct Bond {
  FinaCoupons s;
  BcdReal m;       // coupons a year
  BcdReal c;       // CPN / M
  BcdReal ai;      // accrued interest (A / C) c
  BcdReal b_by_c;  // B / C
};

uint16_t bond_setup(const FinaMemory& arg, Bond* bond) {
  if (uint16_t code = fina_coupon_schedule(arg, &bond->s)) return code;
  if (bond->s.n <= 0) return ERR_WRONG_ARGUMENT_SIZE;
  bond->m = fina_int(arg.coupon_freq == 1 ? 2 : 1);
  bond->c = fina_div(arg.cpn, bond->m);
  bond->ai = fina_mul(fina_div(bond->s.a, bond->s.c), bond->c);
  bond->b_by_c = fina_div(bond->s.b, bond->s.c);
  return 0;
}

BcdReal per_period(const BcdReal& y, const Bond& bond) { return fina_div(y, fina_mul(fina_int(100), bond.m)); }

// X: the value of the coupons left and the redemption at the yield y.
uint16_t present_value(const FinaMemory& arg, const Bond& bond, const BcdReal& y, BcdReal* x) {
  const BcdReal one = fina_int(1);
  if (bond.s.n == 1) {
    *x = fina_div(fina_add(arg.rdv, bond.c), fina_add(one, fina_mul(bond.b_by_c, per_period(y, bond))));
    return 0;
  }
  const BcdReal q = fina_add(one, per_period(y, bond));
  BcdReal sum = fina_div(arg.rdv, fina_pow(q, fina_add(fina_int(bond.s.n - 1), bond.b_by_c)));
  for (int32_t k = 1; k <= bond.s.n; ++k) {
    sum = fina_add(sum, fina_div(bond.c, fina_pow(q, fina_add(fina_int(k - 1), bond.b_by_c))));
    if (num_poll_break()) return ERR_BREAK;
  }
  *x = sum;
  return 0;
}

// F'(y): how the value moves with the yield.
uint16_t slope(const FinaMemory& arg, const Bond& bond, const BcdReal& y, BcdReal* out) {
  const BcdReal q = fina_add(fina_int(1), per_period(y, bond));
  BcdReal sum{};
  for (int32_t k = 1; k <= bond.s.n; ++k) {
    const BcdReal e = fina_add(fina_int(k), bond.b_by_c);
    sum = fina_add(sum, fina_div(fina_sub(fina_int(1), e), fina_pow(q, e)));
    if (num_poll_break()) return ERR_BREAK;
  }
  const BcdReal e = fina_add(fina_int(bond.s.n), bond.b_by_c);
  const BcdReal redemption = fina_div(fina_mul(arg.rdv, fina_sub(fina_int(1), e)), fina_pow(q, e));
  *out = fina_div(fina_add(fina_mul(bond.c, sum), redemption), fina_mul(fina_int(100), bond.m));
  return 0;
}
// The coupon as a percentage of the redemption value: CPN itself for a bond
// quoted per 100, and near the yield for any other face.
BcdReal start_yield(const FinaMemory& arg) {
  if (fina_is_zero(arg.rdv)) return arg.cpn;
  return fina_div(fina_mul(arg.cpn, fina_int(100)), arg.rdv);
}

// A Newton step that would reach -100 % a period or below, where the
// discount factors have no value, is halved back towards y until it stays
// above.
BcdReal within_reach(const BcdReal& y, BcdReal next, const Bond& bond) {
  const BcdReal floor = fina_mul(fina_int(-100), bond.m), two = fina_int(2);
  for (int halvings = 0; halvings < 200 && !fina_error_code(next) && fina_not_above(next, floor); ++halvings)
    next = fina_div(fina_add(y, next), two);
  return next;
}

// The flows undiscounted, RDV + N c - AI, pay back the price P0 within the
// rounding of their terms: the yield is 0, which Newton's steps would only
// approach by the noise of the powers' last digits.
bool flows_meet_price(const FinaMemory& arg, const Bond& bond) {
  const BcdReal coupons = fina_mul(fina_int(bond.s.n), bond.c);
  const BcdReal gain = fina_add(fina_sub(fina_add(arg.rdv, coupons), bond.ai), arg.prc);
  const BcdReal size = fina_add(fina_add(fina_add(arg.rdv, coupons), fina_abs(bond.ai)), fina_abs(arg.prc));
  return fina_near_zero(gain, size, kNumNearUlps);
}

// A Newton step is done with when it is within the rounding the relation's
// terms leave in F / F' (scale: their size over |F'|), or within 1E-12 of
// the yield: then the yield is as good as its digits make it.
bool step_settled(const BcdReal& step, const BcdReal& y, const BcdReal& scale) {
  if (fina_near_zero(step, y, num_digits_ulps(12))) return true;
  return fina_near_zero(step, scale, kNumNearUlps);
}
}  // namespace

uint16_t fina_bond_price(const FinaMemory& arg, BcdReal* prc, BcdReal* interest, BcdReal* cost) {
  if (fina_is_negative(arg.rdv) || fina_is_negative(arg.cpn)) return ERR_OUT_OF_DOMAIN;
  Bond bond;
  if (uint16_t code = bond_setup(arg, &bond)) return code;
  BcdReal x;
  if (uint16_t code = present_value(arg, bond, arg.yld, &x)) return code;
  *prc = fina_neg(fina_sub(x, bond.ai));
  *interest = fina_neg(bond.ai);
  *cost = fina_add(*prc, *interest);
  return 0;
}

uint16_t fina_bond_yield(const FinaMemory& arg, BcdReal* yld) {
  const BcdReal& p0 = arg.prc;
  if (fina_is_negative(arg.cpn) || fina_is_negative(arg.rdv) || (!fina_is_zero(p0) && !fina_is_negative(p0)))
    return ERR_OUT_OF_DOMAIN;
  if (fina_is_zero(arg.cpn) && (!fina_is_negative(p0) || fina_is_zero(arg.rdv))) return ERR_OUT_OF_DOMAIN;
  Bond bond;
  if (uint16_t code = bond_setup(arg, &bond)) return code;
  if (bond.s.n == 1) {
    // the dirty price P; the yield that discounts the last payment to it
    const BcdReal p = fina_add(fina_neg(p0), bond.ai);
    const BcdReal gain = fina_div(fina_sub(fina_add(arg.rdv, bond.c), p), p);
    *yld = fina_mul(fina_mul(gain, fina_mul(fina_int(100), bond.m)), fina_div(bond.s.c, bond.s.b));
    return fina_error_code(*yld) ? ERR_INVALID_SETTING : 0;
  }
  if (flows_meet_price(arg, bond)) {
    *yld = BcdReal{};
    return 0;
  }
  BcdReal y = start_yield(arg);
  for (uint32_t step = 0; step < kFinaNewtonLimit; ++step) {
    BcdReal x, dx;
    if (uint16_t code = present_value(arg, bond, y, &x)) return code;
    if (uint16_t code = slope(arg, bond, y, &dx)) return code;
    const BcdReal next = within_reach(y, fina_sub(y, fina_div(fina_add(fina_sub(x, bond.ai), p0), dx)), bond);
    if (fina_error_code(next)) return ERR_INVALID_SETTING;
    // X's terms are all positive: with AI and P0 they make the size whose
    // rounding F(y) + P0 carries
    const BcdReal size = fina_add(fina_add(x, fina_abs(bond.ai)), fina_abs(p0));
    const bool settled = step_settled(fina_sub(next, y), y, fina_div(size, fina_abs(dx)));
    y = next;
    if (settled) {
      *yld = y;
      return 0;
    }
    if (num_poll_break()) return ERR_BREAK;
  }
  return ERR_TIME_OUT;
}
