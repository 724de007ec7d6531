// The pieces the discrete distributions share.
#include "firmware/kernel/setup_record.h"
#include "firmware/number/exact/exact_forms.h"
#include "firmware/statcalc/dist/discrete/dist_discrete.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/special/special_ops.h"
#include "registry/error_codes.h"

using namespace special;

namespace {
// Built once, on the first call of consts(), so the decimal texts are not parsed again for each
// probability.
struct Consts {
  BcdWork zero{}, half = num("0.5"), one = num("1"), nine_tenths = num("0.9");
};
const Consts& consts() {
  static const Consts k;
  return k;
}

BcdWork plain(BcdWork v) {
  num_work_to_plain(&v);
  return v;
}

// W needs only the fields setup19, lower, x and result. The calls run on the copy b, so the
// caller's bounds are kept, and result stays as it was when a call fails or the break key ends the
// sum.
template <class W>
uint16_t interval(W* w, uint16_t (*cd)(uint16_t, W*), uint16_t (*pd)(uint16_t, W*), int32_t limit,
                  uint16_t (*above)(const W&, BcdWork*)) {
  const Consts& k = consts();
  W b = *w;
  b.setup19 = static_cast<int8_t>(g_setup_record[SETUP_ANGLE]);
  b.lower = k.zero;
  // For whole bounds 3 to 5 the mass is P(X <= 5) - P(X <= 2), hence Lower - 1. Lower is 0 in the
  // copy, so cd counts from the bottom.
  b.x = minus(w->lower, k.one);
  BcdWork big, small;  // the difference big - small is the interval's mass
  if (uint16_t code = above(b, &big)) return code;
  const bool upper_side = at_most(big, k.half);
  if (upper_side) {
    // above the median: P(X > Lower - 1) - P(X > Upper), both tails direct
    b.x = w->x;
    if (uint16_t code = above(b, &small)) return code;
  } else {
    if (uint16_t code = cd(0, &b)) return code;
    small = b.result;
    b.x = w->x;
    if (uint16_t code = cd(0, &b)) return code;
    big = b.result;
  }
  // c_lo is the term taken at Lower - 1 in either branch. When it is zero, a zero difference is
  // accepted as it stands and nothing is summed.
  const BcdWork c_lo = upper_side ? big : small;
  const BcdWork d = minus(big, small);
  if (!dist_cd_diff_vanished(d, c_lo)) {
    w->result = d;
    return num_work_error_code(&d);
  }
  // The difference vanished in the last digit: the terms themselves
  b.x = w->lower;
  if (dist_cd_diff_saturated(d, c_lo)) {
    if (uint16_t code = pd(0, &b)) return code;
    if (is_zero(b.result)) return w->result = d, 0;
  }
  // The span bounds the work: with limit 100, Lower 5 and Upper 104 differ by 99 and are summed in
  // 100 terms, while Upper 105 keeps the zero difference.
  if (!less(minus(w->x, w->lower), integer(limit))) return w->result = d, 0;
  BcdWork sum = k.zero;
  for (BcdWork x = w->lower; at_most(x, w->x); x = plus(x, k.one)) {
    if (dist_poll()) return ERR_BREAK;
    b.x = x;
    if (uint16_t code = pd(0, &b)) return code;
    sum = plus(sum, b.result);
  }
  w->result = sum;
  return 0;
}
}  // namespace

uint16_t dist_discrete_tidy(BcdWork* result, bool finite_code) {
  // The digits are trimmed first, so that the checks judge the value handed back. Without
  // finite_code, a non-finite value falls through to the probability check.
  num_work_trim_digits(result);
  const uint16_t finite = dist_w_check_finite(result);
  if (finite && finite_code) return finite;
  if (dist_w_check_prob(result) || dist_w_flush_tiny(result)) return ERR_MATH;
  return 0;
}

int dist_cd_diff_vanished(BcdWork d, BcdWork c) {
  if (is_zero(c)) return 0;
  return is_zero(d) ? 1 : 0;
}

int dist_cd_diff_saturated(BcdWork d, BcdWork c) { return equal(c, consts().one) && is_zero(d) ? 1 : 0; }

int dist_area_step_down(BcdWork* area, BcdWork* step) {
  const Consts& k = consts();
  *step = *area;
  const BcdWork given = plain(*area);
  if (is_zero(given)) return 0;
  BcdWork lowered = given;
  if (equal(given, k.one)) {
    lowered = k.nine_tenths;
  } else {
    // Nibbles 15 down to 1 are scanned for the last nonzero digit, which can lose one without a
    // borrow: 0.205 becomes 0.204, and 0.20 becomes 0.1 because trailing zeros do not count.
    int last = 15;
    while (last > 1 && bcd_nibble(lowered.bytes, last) == 0) --last;
    const unsigned digit = bcd_nibble(lowered.bytes, last) - 1;
    bcd_set_nibble(lowered.bytes, last, digit);
    // A first digit that drops to 0 leaves no digits at all, so the value is replaced by the zero
    // constant: 0.1 gives area 0 and step 0.1.
    if (last == 1 && digit == 0) lowered = k.zero;  // 1E-3 and the like
  }
  *step = minus(given, lowered);
  *area = lowered;
  return 1;
}

uint16_t dist_discrete_upper_search(const BcdWork* area, BcdWork lo, BcdWork hi, BcdWork mid, DistDiscreteCd upper,
                                    const void* ctx, BcdWork* out) {
  const Consts& k = consts();
  const BcdWork rest = minus(k.one, plain(*area));
  // met: P(X > x) <= 1 - Area, that is P(X <= x) >= Area
  auto met = [&](const BcdWork& x, bool* yes) -> uint16_t {
    BcdWork u;
    if (uint16_t code = upper(&x, ctx, &u)) return code;
    *yes = at_most(u, rest);
    return 0;
  };
  bool yes = false;
  if (uint16_t code = met(lo, &yes)) return code;
  if (yes) return *out = lo, 0;
  if (uint16_t code = met(hi, &yes)) return code;
  if (!yes) return ERR_MATH;
  for (;;) {  // P(X > lo) > 1 - Area >= P(X > hi)
    if (dist_poll()) return ERR_BREAK;
    if (uint16_t code = met(mid, &yes)) return code;
    (yes ? hi : lo) = mid;
    // The midpoint is cut to a whole number, so it equals lo once the two are neighbours: 4 and 5
    // give 4.5, then 4, and hi is the answer.
    BcdWork next = mul(plus(lo, hi), k.half);
    num_work_int(&next);
    if (equal(next, lo)) return *out = hi, 0;
    mid = next;
  }
}

// The ends are not tested first, so hi can be returned without an evaluation: the caller must pass
// a hi whose cumulative probability reaches the Area. The search stops early when the probability
// at mid equals the Area.
uint16_t dist_discrete_bisect(const BcdWork* area, BcdWork lo, BcdWork hi, BcdWork mid, DistDiscreteCd cd,
                              const void* ctx, BcdWork* out) {
  const Consts& k = consts();
  if (dist_poll()) return ERR_BREAK;
  for (;;) {
    BcdWork c;
    if (uint16_t code = cd(&mid, ctx, &c)) return code;
    const BcdWork d = plain(minus(c, *area));
    if (is_zero(d)) return *out = mid, 0;
    if (negative(d))
      lo = mid;
    else
      hi = mid;
    BcdWork next = mul(plus(lo, hi), k.half);
    num_work_int(&next);
    if (equal(next, lo)) return *out = hi, 0;
    mid = next;
    if (dist_poll()) return ERR_BREAK;
  }
}

uint16_t dist_interval_method(BinomWork* w, uint16_t (*cd)(uint16_t, BinomWork*), uint16_t (*pd)(uint16_t, BinomWork*),
                              int32_t limit, uint16_t (*above)(const BinomWork&, BcdWork*)) {
  return interval(w, cd, pd, limit, above);
}

uint16_t dist_interval_method(PoissonWork* w, uint16_t (*cd)(uint16_t, PoissonWork*),
                              uint16_t (*pd)(uint16_t, PoissonWork*), int32_t limit,
                              uint16_t (*above)(const PoissonWork&, BcdWork*)) {
  return interval(w, cd, pd, limit, above);
}

uint16_t dist_check_discrete_x(const BcdWork* x) {
  const uint16_t code = dist_w_check_integer(x);
  if (code == ERR_MUST_BE_INTEGER && (g_setup_record[SETUP_EVAL_CONTEXT] & 0x80) != 0) return 0;
  return code;
}
