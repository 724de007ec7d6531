// The outward look: rates at log10(1 + i) = +-1E-3 x 2^k, the two sides
// taken in turn; the negative side ends at -50 % or where the powers would
// overflow. Between two neighbours of opposite NPV, Newton's steps kept
// inside the bracket, halving it instead whenever a step would leave it or
// fails to halve the step before last.
#include "firmware/finance/cashflow/fina_irr_search.h"

#include "firmware/finance/fina_real.h"
#include "registry/error_codes.h"

namespace {
// A power that the pass takes, times an index and summed over the flows,
// stays below 1E98. (A flow may still carry a product past the top: that
// rate ends its side of the look.)
constexpr int32_t kPowerRoom = 98;
// log10(1 + i) of the highest rate looked at (the rate's own limit).
constexpr int32_t kHighestLog = 99;

int sign_of(const BcdReal& x) {
  if (fina_is_zero(x)) return 0;
  return fina_is_negative(x) ? -1 : 1;
}

struct Search {
  FinaWork* w;
  FinaNpvPass npv;
  int passes = 0;

  // The NPV's sign at rate i, 0 at a root; an error code in *code.
  int sign_at(const BcdReal& i, uint16_t* code) {
    if (++passes > kFinaIrrSearchPasses) {
      *code = ERR_TIME_OUT;
      return 0;
    }
    w->i = i;
    *code = npv(w);
    if (!*code && fina_error_code(w->f)) *code = ERR_INVALID_SETTING;
    return *code ? 0 : sign_of(w->f);
  }
};

BcdReal larger_size(const BcdReal& a, const BcdReal& b) {
  const BcdReal x = fina_abs(a), y = fina_abs(b);
  return fina_not_above(x, y) ? y : x;
}

// The NPV has sign lo_sign at lo and the other at hi (lo < hi). Settled when
// a Newton step is, or the step or the bracket is within 1E-10 of the larger
// end.
uint16_t refine(Search* s, BcdReal lo, int lo_sign, BcdReal hi, BcdReal* rate) {
  constexpr uint32_t kSettledUlps = num_digits_ulps(10);
  const BcdReal two = fina_int(2);
  BcdReal x = fina_div(fina_add(lo, hi), two);
  BcdReal step = fina_sub(hi, lo), step_before = step;
  for (;;) {
    uint16_t code = 0;
    const int side = s->sign_at(x, &code);
    if (code) return code;
    if (side == 0) return *rate = x, 0;
    if (side == lo_sign)
      lo = x;
    else
      hi = x;
    BcdReal next = fina_sub(x, fina_div(s->w->f, s->w->df));
    const bool inside = !fina_error_code(next) && !fina_not_above(next, lo) && !fina_not_above(hi, next);
    const BcdReal newton_step = fina_abs(fina_sub(next, x));
    const bool newton = inside && fina_not_above(fina_mul(newton_step, two), step_before);
    if (newton && fina_step_settled(*s->w, next)) return *rate = next, 0;
    if (!newton) next = fina_div(fina_add(lo, hi), two);
    step_before = step;
    step = fina_abs(fina_sub(next, x));
    const BcdReal size = larger_size(lo, hi);
    if (fina_near_zero(step, size, kSettledUlps) || fina_near_zero(fina_sub(hi, lo), size, kSettledUlps))
      return *rate = next, 0;
    x = next;
  }
}

// log10(1 + i) of the lowest rate the negative side may look at: no power
// (1 + i)^-k of the pass, k <= N, passes 1E98 / N^2; false when N leaves
// no room. *at_half: that rate is -50 %.
bool lowest_log(int32_t count, BcdReal* low, bool* at_half) {
  const BcdReal n = fina_int(count);
  const BcdReal room = fina_sub(fina_int(kPowerRoom), fina_mul(fina_int(2), fina_log10(n)));
  if (fina_error_code(room) || fina_is_negative(room) || fina_is_zero(room)) return false;
  *low = fina_neg(fina_div(room, n));
  const BcdReal half = fina_log10(fina_const("0.5"));
  *at_half = fina_not_above(*low, half);
  if (*at_half) *low = half;
  return true;
}

// One side of 0: the rate last looked at and the NPV's sign there.
struct Side {
  int direction;  // +1 or -1
  bool done;
  BcdReal rate{};
  int sign;
};
}  // namespace

uint16_t fina_irr_search(FinaWork* w, const FinaFlowSigns& flows, const BcdReal& npv_zero, uint16_t failed,
                         FinaNpvPass npv, BcdReal* result) {
  Search s{w, npv};
  const int sign_zero = sign_of(npv_zero);
  // One change: the NPV takes the first flow's sign above the rate.
  const bool one = flows.changes == 1, rate_positive = sign_zero != flows.first;
  BcdReal low;
  bool at_half = false;
  const bool room_below = lowest_log(flows.count, &low, &at_half);
  Side sides[2] = {{1, one && !rate_positive, {}, sign_zero},
                   {-1, !room_below || (one && rate_positive), {}, sign_zero}};
  const BcdReal highest = fina_int(kHighestLog);
  BcdReal reach = fina_const("1E-3");
  while (!sides[0].done || !sides[1].done) {
    // a rate found on both sides at the same reach: the one nearer 0 %
    bool found = false;
    BcdReal nearest;
    for (Side& side : sides) {
      if (side.done) continue;
      const BcdReal at = side.direction > 0 ? reach : fina_neg(reach);  // log10(1 + i)
      BcdReal rate = fina_pow10_minus_1(at);
      if (side.direction < 0 && fina_not_above(at, low)) {
        rate = at_half ? fina_const("-0.5") : fina_pow10_minus_1(low);
        side.done = true;
      }
      if (side.direction > 0 && fina_not_above(highest, at)) side.done = true;
      uint16_t code = 0;
      const int sign = s.sign_at(rate, &code);
      if (code == ERR_INVALID_SETTING) {  // a product past the top: no rate beyond is seen
        side.done = true;
        at_half &= side.direction > 0;
        continue;
      }
      if (code) return code;
      if (sign != 0 && sign == side.sign) {
        side.rate = rate;
        continue;
      }
      BcdReal root = rate;  // a root, or one between this rate and the last
      if (sign != 0) {
        code = side.direction > 0 ? refine(&s, side.rate, side.sign, rate, &root)
                                  : refine(&s, rate, sign, side.rate, &root);
        if (code) return code;
      }
      if (!found || fina_not_above(fina_abs(root), fina_abs(nearest))) nearest = root;
      found = true;
    }
    if (found) return *result = fina_mul(nearest, fina_int(100)), 0;
    reach = fina_mul(reach, fina_int(2));
  }
  if (one && !rate_positive) return at_half ? ERR_OUT_OF_RANGE : ERR_INVALID_SETTING;
  return failed;
}
