/*
 * Finds the x whose upper-tail probability equals an area, for a distribution known only through a
 * callback and its ctx. dist_inv_upper_special settles the areas 0 and 1 and refuses those
 * outside. Its answer 1 leaves the area to dist_inv_upper_bisect, which does not check the range
 * itself.
 */
#include "firmware/statcalc/dist/dist_upper_search.h"

#include "firmware/number/exact/exact_forms.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_w_checks.h"
#include "firmware/statcalc/dist/special/special_ops.h"
#include "registry/error_codes.h"

using namespace special;

namespace {
struct Consts {
  BcdWork zero{}, half = num("0.5"), one = num("1"), ten = num("10"), limit = num("1E100"), max = num("9.99E99");
};
const Consts& consts() {
  static const Consts k;
  return k;
}
}  // namespace

uint16_t dist_inv_upper_bisect(const BcdWork* area, DistUpperProb prob, const void* ctx, BcdWork* out) {
  const Consts& k = consts();
  // the side whose probability is the smaller one; x lies below the answer
  // while that probability says so
  const bool upper_side = at_most(*area, k.half);
  // An area of 0.9 is searched as P(X <= x) = 0.1, an area of 0.2 directly as P(X > x) = 0.2.
  const BcdWork target = upper_side ? *area : minus(k.one, *area);
  BcdWork up, low;
  auto side = [&] { return upper_side ? up : low; };
  auto below_answer = [&] { return upper_side ? greater(up, target) : less(low, target); };
  BcdWork lo = k.zero, hi, x = k.ten;
  for (;;) {
    if (!less(x, k.limit)) return num_work_set_error(out, ERR_MATH);
    if (uint16_t code = prob(&x, ctx, &up, &low)) return code;
    // A tail of 0 at x = 100 is tried again at 50, and that x then serves as the bound.
    if (upper_side && is_zero(up)) {
      x = mul(x, k.half);
      if (uint16_t code = prob(&x, ctx, &up, &low)) return code;
    }
    BcdWork d = minus(side(), target);
    num_work_to_plain(&d);
    if (is_zero(d)) return *out = x, 0;
    if (!below_answer()) {
      hi = x;
      break;
    }
    lo = x;
    x = mul(x, k.ten);
  }
  for (int round = 1;; ++round) {
    if (dist_poll()) return ERR_BREAK;
    // an answer far below 1 is found a decade at a time first
    BcdWork mid = is_zero(lo) ? div(hi, k.ten) : mul(plus(lo, hi), k.half);
    // If hi / 10 has come out as zero, the halved sum is tried instead.
    if (is_zero(mid)) mid = mul(plus(lo, hi), k.half);
    if (uint16_t code = prob(&mid, ctx, &up, &low)) return code;
    BcdWork replaced;
    if (below_answer()) {
      replaced = lo;
      lo = mid;
    } else {
      replaced = hi;
      hi = mid;
    }
    if (round > kDistSearchRounds) return ERR_MATH;
    if (equal(replaced, mid)) return *out = mid, 0;
  }
}

int dist_inv_upper_special(const BcdWork* area, uint16_t* status, BcdWork* out) {
  const Consts& k = consts();
  // The check's own code is dropped: an error value in area also reports out of domain.
  if (dist_w_check_prob(area)) {
    *status = ERR_OUT_OF_DOMAIN;
    return -1;
  }
  if (is_zero(*area)) return *out = k.max, 0;
  if (equal(*area, k.one)) return *out = k.zero, 0;
  return 1;
}
