// Far from the start, where f looks regular without a bound to walk to: a
// look out to 1E10 of x before the pass ends. One far point with f's sign
// says nothing of a pair of roots in between (a cubic with roots of
// thousands looks like a line from 10 to 100); f sampled at steps doubling
// from the scan's own shows where it stops running away from the axis or
// towards it.
#include "firmware/expr/solvers/solven/solven_scan.h"
#include "firmware/number/poll/num_poll.h"
#include "registry/error_codes.h"

namespace {
// Doublings of the step: from 1E-15 of x (a step at x's last digit) out to
// 1E10 of x takes about 85.
constexpr int kDoublings = 100;
}  // namespace

const SnVal& SolveNScan::far_ratio() {
  static const SnVal v = sn_num("1E10");
  return v;
}

SnFlow SolveNScan::look_far() {
  if (far_turn_set && (forward() ? sn_less(x, far_turn) : sn_less(far_turn, x))) return SnFlow::kGoOn;
  far_turn_set = false;
  if (sn_zero(x) || !sn_finite(y) || sn_zero(y) || !sn_finite(h) || sn_zero(h)) return SnFlow::kPassEnd;
  const SnVal reach = sn_mul(sn_abs(x), far_ratio());
  SnVal last_size = sn_abs(y), step = h;
  int way = 0;  // |f| seen growing (1) or shrinking (-1) along the walk
  for (int k = 0; k < kDoublings && !sn_less(reach, step); ++k, step = sn_add(step, step)) {
    if (num_poll_break()) return end_search(ERR_BREAK);
    const SnVal t = sn_stored(step_from(x, step));
    // fixed: with trig functions the search ends at 1E8, their argument range
    if (args->trig && sn_exp(t) >= 8) break;
    SnVal ft;
    if (!eval(t, &ft)) return SnFlow::kSearchEnd;
    const SnVal size = sn_abs(ft);
    const int now = sn_less(last_size, size) ? 1 : sn_less(size, last_size) ? -1 : 0;
    if (!sn_finite(ft) || sn_zero(ft) || sn_opposite(ft, y) || (now && way && now != way)) {
      // f turns, crosses or loses its value before t: the scan walks on
      // to there.
      far_turn = t;
      far_turn_set = true;
      return SnFlow::kGoOn;
    }
    if (now) way = now;
    last_size = size;
  }
  solven_trace("Asymptote\n");
  return SnFlow::kPassEnd;
}
