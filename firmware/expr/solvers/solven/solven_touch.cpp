// A touching root looked for inside a step whose two ends lie on one side
// of the axis: the touch search between them, the sign changes its points
// show, and Newton's iteration from its point where f there is small.
#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/expr/solvers/solven/solven_scan.h"

namespace {
// How many times nearer the axis than the step's ends f must come for
// Newton's iteration to look for a touching root there, whatever the unit
// of f (3E6 (X+17944.95)^2 (X+18000.8) is 165 a digit's width from its
// touching root). Newton's root and a touching one at which f is 0 are
// recorded; a turn short of the axis gives neither.
constexpr int kTouchNearer = 100;  // fixed: a ratio of f's own values
}  // namespace

SnFlow SolveNScan::touch_in_step(bool climb, bool turned) {
  const auto near_axis = [this](const SnVal& v) {
    const SnVal ends = sn_less(sn_abs(y), sn_abs(y_prev)) ? sn_abs(y) : sn_abs(y_prev);
    return sn_less(sn_mul(sn_abs(v), sn_int(kTouchNearer)), ends);
  };
  SnVal p, fp;
  const uint32_t before = roots->count;
  SolveNSeen seen;
  seen.add(x_prev, y_prev);
  seen.add(x, y);
  // A point of the search where f has no value (the step passes a pole)
  // holds no touching root: the scan goes on with what it found so far,
  // not "No Solution" for the roots recorded before.
  if (solven_touch_search(1, args, &x_prev, &x, &x, climb, &p, &seen) == 18) return SnFlow::kGoOn;
  // Its points may straddle the axis where the scan saw one side only:
  // those roots are found here, before the step moves on past them.
  uint32_t walked = roots->count;
  SnFlow flow = seen_roots(&seen);
  if (flow != SnFlow::kGoOn || (flow = roots_beside(&walked, y)) != SnFlow::kGoOn) return flow;
  if (!eval(p, &fp)) return SnFlow::kSearchEnd;
  if (!sn_finite(fp)) return SnFlow::kGoOn;
  const bool other_side = sn_opposite(fp, y);
  const SnVal half = sn_half(sn_abs(sn_sub(p, x_prev)));
  if (sn_zero(fp)) {
    if ((flow = record_zero(p, &x_prev, &x)) != SnFlow::kGoOn) return flow;
    h = step_tenth;
  } else if (other_side && sn_exp(half) > scale - 4) {
    x = x_prev;
    h = half;
    return SnFlow::kStepAgain;
    // fixed: f below 1E-2 (1E3 past a slope of 1E10) hands over to Newton
  } else if (sn_exp(fp) < (sn_exp(s) > 10 ? 3 : -2) || near_axis(fp)) {
    SnVal root, value;
    const SnVal& lo = forward() ? x_prev : x;
    const SnVal& hi = forward() ? x : x_prev;
    const uint16_t status = solven_newton(1, args, &lo, &hi, &p, &root, &value);
    if (status == 0) {
      if (!polish_touching(&root)) return SnFlow::kSearchEnd;
      flow = record(root);
    } else if (status == 29) {
      SnVal t, ft;
      if (solven_touch_search(0, args, &x_prev, &x, &p, climb, &t) == 0 && eval(t, &ft) && sn_zero(ft))
        flow = record_zero(t, &x_prev, &x);
    } else if (status != 27 && !solve_error_tolerated(status)) {
      return end_search(status);
    }
    if (flow != SnFlow::kGoOn) return flow;
    h = step_tenth;
  } else if (other_side) {
    x = sn_half(sn_add(x, x_prev));
    h = step_tenth;
    clamped = false;  // the midpoint is short of the bound: the next step may reach it
    return SnFlow::kAt4;
  } else if (turned) {
    solven_trace("Away from the axis\n");
    h = step_tenth;
    // Two close roots may still dip across the axis in a long step
    // where the touch search did not look.
    if ((flow = dip_in_step()) != SnFlow::kGoOn) return flow;
  }
  if (roots->count > before && (flow = on_from_root()) != SnFlow::kGoOn) return flow;
  return roots_beside(&walked, y);
}

SnFlow SolveNScan::on_from_root() {
  // A long step holds more than its touching root: the rest of the step
  // is looked at from that root out to both ends for sign changes
  // ((X-147.02)^2 (X-148.02)(X-148.52) in a step from 115 to 217).
  return sn_less(x_prev, x) ? more_in_bracket(0, x_prev, y_prev, x, y) : more_in_bracket(0, x, y, x_prev, y_prev);
}

bool SolveNScan::polish_touching(SnVal* root) {
  // Newton's iteration converges on a touching root by halves and stops
  // at a step of its relative tolerance: 1E-4 at 1E6, where X resolves
  // 1E-9. Where f is a square about its root, f / f' is half the way
  // there: the steps of twice that go on while |f| falls, down to the
  // last digits X resolves. A simple root is left at once (the step
  // lands as far on its other side).
  constexpr int kPolishSteps = 8;
  SnVal r = *root, fr;
  if (!eval(r, &fr)) return false;
  for (int k = 0; k < kPolishSteps && sn_finite(fr) && !sn_zero(fr); ++k) {
    const SnVal w = solven_slope_width(r, args);
    SnVal below, above;
    if (!eval(sn_stored(sn_sub(r, w)), &below) || !eval(sn_stored(sn_add(r, w)), &above)) return false;
    const SnVal slope = sn_div(sn_sub(above, below), sn_add(w, w));
    if (!sn_finite(slope) || sn_zero(slope)) break;
    const SnVal t = sn_stored(sn_sub(r, sn_div(sn_add(fr, fr), slope)));
    SnVal ft;
    if (!sn_finite(t) || sn_equal(t, r) || !sn_within(t, args->lower, args->upper)) break;
    if (!eval(t, &ft)) return false;
    if (!sn_finite(ft) || !sn_less(sn_abs(ft), sn_abs(fr))) break;
    r = t, fr = ft;
  }
  *root = r;
  return true;
}
