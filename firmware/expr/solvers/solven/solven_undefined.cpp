// What the scan does where f has no value: a search for the edge of the
// defined stretch, onward or backward, a root between the last defined
// point and that edge, and the pass going on from the edge.
#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/expr/solvers/solven/solven_scan.h"
#include "firmware/number/poll/num_poll.h"
#include "registry/error_codes.h"

namespace {
constexpr int kLostLimit = 5;  // the handling after the sixth ends the pass
// How many times nearer the axis f must come from the edge search's edge
// to the edge itself for the edge to be a root: a square root's edge
// narrowed from 1E-4 to 1E-9 of x falls 300 times, an edge where f keeps
// its size not at all.
constexpr int kEdgeNearer = 100;  // fixed: a ratio of f's own values
}

SnFlow SolveNScan::undefined_value() {
  if (marker == SnMarker::kDisarmed) return SnFlow::kShift;
  static const SnVal kHundredth = sn_num("0.01");
  static const SnVal kTen = sn_int(10);
  const SnVal u_start = x;
  const SnVal d = x_prev, yd = y_prev;
  for (;;) {
    if (lost > kLostLimit) return SnFlow::kPassEnd;
    ++lost;
    solven_trace("Lost real number:");
    solven_trace_value(&x);
    solven_trace("\n");
    h = sn_zero(x) ? kHundredth : sn_mul(sn_abs(x), kHundredth);
    // Between close bounds (0.004 wide at 1E6) a hundredth of x would leave
    // them at the first try: a hundredth of their width at most.
    const SnVal width_part = sn_mul(sn_sub(args->upper, args->lower), kHundredth);
    if (sn_finite(width_part) && sn_less(width_part, h)) h = width_part;
    // Nor does a try grow past a tenth of the bounds' width: a defined
    // stretch narrower than the bounds (a half circle between them) would
    // lie between two tries.
    const SnVal reach = sn_mul(sn_sub(args->upper, args->lower), sn_div(sn_int(1), sn_int(10)));
    bool d_passed = false;
    int growth = 0, mark = 0;
    x_prev = x;
    y_prev = y;
    bool again = false;
    while (!again) {
      if (count_step() == SnFlow::kSearchEnd) return SnFlow::kSearchEnd;
      const bool onward = success == 0;
      x = onward == forward() ? sn_add(x, h) : sn_sub(x, h);
      if (!onward && sn_finite(d) && (forward() ? !sn_less(d, x) : !sn_less(x, d))) {
        if (d_passed) {
          solven_trace("Cannot find real edge\n");
          x = u_start;
          success = success == 0 ? 1 : 0;
          again = true;
          continue;
        }
        d_passed = true;
        mark = forward() ? -1 : 1;
      }
      // Tries stay inside the bounds: the bound itself once, then the pass
      // ends (f has no value between the bounds that way).
      if (sn_less(x, args->lower) || sn_less(args->upper, x)) {
        const SnVal& b = sn_less(x, args->lower) ? args->lower : args->upper;
        if (sn_equal(x_prev, b)) {
          solven_trace("No solution\n");
          return SnFlow::kPassEnd;
        }
        x = b;
      }
      if (!eval(x, &y)) return SnFlow::kSearchEnd;
      solven_trace_edge_try(&x, &y, &h);
      if (!sn_finite(y)) {
        // fixed: the edge search ends past 1E10 (1E8 with trig functions)
        if (sn_exp(x) > 10 || (args->trig && sn_exp(x) >= 8)) {
          solven_trace("No solution\n");
          return SnFlow::kPassEnd;
        }
        x_prev = x;
        y_prev = y;
        // fixed: the step grows tenfold unless h and x are both of exponent 0
        if (sn_exp(h) != 0 || sn_exp(x) != 0) h = sn_mul(h, kTen);
        if (sn_finite(reach) && sn_less(reach, h)) h = reach;
        ++growth;
        continue;
      }
      SnVal edge, bracket[2], values[2];
      if (solven_find_edge(x_prev, y_prev, x, y, args, &edge, bracket, values) == 18) return end_search(18);
      x_prev = bracket[0];
      y_prev = values[0];
      x = bracket[1];
      y = values[1];
      const SnVal fe = sn_equal(edge, bracket[0]) ? values[0] : values[1];
      SnFlow flow = SnFlow::kGoOn;
      // fixed: an edge with f below 1E-2 is snapped and tried
      if (sn_zero(fe) || sn_exp(fe) < -2) {
        bool recorded = false;
        if (args->trig) {
          recorded = snap(edge, &flow);
          if (flow != SnFlow::kGoOn) return flow;
        }
        // fixed: below 1E-100 the pass ends: the stored range
        if (sn_exp(fe) < -100 && !sn_zero(fe)) return SnFlow::kPassEnd;
        const uint32_t before = roots->count;
        if (!recorded && (flow = refine(edge, x_prev, x)) != SnFlow::kGoOn) return flow;
        if (!recorded && roots->count == before && (flow = root_at_edge(edge, fe)) != SnFlow::kGoOn) return flow;
      } else if (!onward && sn_finite(d) && sn_finite(yd) && !sn_zero(yd) && sn_pos(fe) != sn_pos(yd)) {
        SnVal p;
        const uint16_t status = solven_bisect_sign(d, yd, edge, fe, args, &p);
        const bool beyond = (mark == 1 && sn_less(d, p)) || (mark == -1 && sn_less(p, d));
        if ((status == 0 || status == 27) && !beyond) {
          flow = settle_bracket(status, p, d, yd, edge, fe);
        } else if (status != 0 && status != 27 && !solve_error_tolerated(status)) {
          return end_search(status);
        }
        if (flow != SnFlow::kGoOn) return flow;
      }
      x = edge;
      y = fe;
      solven_trace("Find real number:");
      solven_trace_value(&x);
      solven_trace("\n");
      // Off an edge at a short value (the pole at -0.5) by the pass's
      // tenth step: 0.1 from an edge at -0.0005 would leave bounds of
      // -0.003 behind. Near 1E6 a value 1E-8 of x away is no nearer than
      // the bounds may be wide: only one within a hundredth step is taken.
      const SnVal t = sn_round(x, 3);
      if (solven_rel_close(&t, &x, -8) && sn_less(sn_abs(sn_sub(t, x)), step_hundredth)) {
        x = step_from(t, step_tenth);
        if (forward() ? sn_less(args->upper, x) : sn_less(x, args->lower)) x = bound();
      }
      if (marker == SnMarker::kHolding) {
        if (solven_rel_close(&u, &x, -3) || (forward() ? sn_less(x, u) : sn_less(u, x))) marker = SnMarker::kDisarmed;
      } else {
        u = x;
        marker = SnMarker::kHolding;
      }
      if (growth > 2 && sn_zero(fe)) {
        solven_trace("No solution\n");
        return SnFlow::kPassEnd;
      }
      return SnFlow::kBodyRestart;
    }
  }
}

SnFlow SolveNScan::root_at_edge(const SnVal& edge, const SnVal& fe) {
  // The edge's bracket halved down to neighbouring stored values: where f
  // falls towards the axis on the way (a square root at the end of its
  // domain) the edge is a root, which Newton's iteration, stepping past
  // the edge, misses.
  SnVal in = edge, out = sn_equal(edge, x) ? x_prev : x, f_in = fe;
  for (int k = 0; k < kSolveNDoublingLimit; ++k) {
    if (num_poll_break()) return end_search(ERR_BREAK);
    const SnVal m = sn_stored(sn_half(sn_add(in, out)));
    if (sn_equal(m, in) || sn_equal(m, out)) break;
    SnVal fm;
    if (!eval(m, &fm)) return SnFlow::kSearchEnd;
    if (sn_finite(fm))
      in = m, f_in = fm;
    else
      out = m;
  }
  if (!sn_zero(f_in) && !sn_less(sn_mul(sn_abs(f_in), sn_int(kEdgeNearer)), sn_abs(fe))) return SnFlow::kGoOn;
  const SnVal lo = sn_less(in, edge) ? in : edge, hi = sn_less(in, edge) ? edge : in;
  return record(in, &lo, &hi);
}
