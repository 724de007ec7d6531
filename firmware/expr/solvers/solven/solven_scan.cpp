// The scan of the root search: a forward pass from the start point to the
// upper bound and a reverse pass to the lower bound, with an adaptive step,
// reacting to sign changes, touching extrema, asymptotes, runaway growth
// and periodic behaviour. Every loop is bounded by the step limit, and
// every step and round polls the break key: an equation whose evaluations
// never reach the evaluator's own poll stays breakable.
#include "firmware/expr/solvers/solven/solven_scan.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/number/poll/num_poll.h"
#include "registry/error_codes.h"

namespace {
const SnVal& tenth() {
  static const SnVal v = sn_num("0.1");
  return v;
}

// |f / f'| at the start of a search without bounds, as an exponent, at
// or below which the lengths follow it: a unit graph's own lie within a
// few powers of ten of 1.
constexpr int kNarrowedExp = -3;

// A change of slope counts when it exceeds this many times the rounding
// of both slopes (a product of a few factors rounds each one: its value
// may be several units of the last digit off).
constexpr int kSlopeBlurs = 10;
// An end's slope that would carry f this many times as far over the step
// as it went sees a jump at that end.
constexpr int kJumpSlopes = 1000;

bool is_approaching(int pattern) { return pattern == 3 || pattern == 12; }
bool moved_away(const SnVal& y, const SnVal& y_prev) { return sn_pos(y) ? sn_less(y_prev, y) : sn_less(y, y_prev); }
}  // namespace

bool SolveNScan::eval(const SnVal& v, SnVal* out) {
  *out = v;
  solven_eval(out, args);
  if (!sn_is_error(*out)) return true;
  code = sn_error_code(*out);
  return false;
}

SnFlow SolveNScan::record(const SnVal& v, const SnVal* lo, const SnVal* hi) {
  // Only roots inside the bounds: the far probe and Newton's iteration can
  // land beyond them. One within a relative 1E-12 of a bound where f is 0
  // is that bound (a rounding of it).
  SnVal at = v;
  if (sn_less(args->upper, v) || sn_less(v, args->lower)) {
    const SnVal& b = sn_less(args->upper, v) ? args->upper : args->lower;
    SnVal fb;
    // fixed: a root within a relative 1E-12 of a bound is that bound
    const bool close = sn_zero(b) ? sn_exp(v) < -12 : solven_rel_close(&b, &v, -12);
    if (!close || !sn_finite(b)) return SnFlow::kGoOn;
    if (!eval(b, &fb)) return SnFlow::kSearchEnd;
    if (!sn_zero(fb)) return SnFlow::kGoOn;
    at = b;
  }
  SnVal f_at;
  if (!eval(at, &f_at)) return SnFlow::kSearchEnd;
  bool known = false;
  if (sn_zero(f_at) && !zero_middle(at, &at, &known)) return SnFlow::kSearchEnd;
  if (known) return SnFlow::kGoOn;

  lost = 0;
  SolveNRecord rec = {pass, last_pass, S, &restart, &restart_set, &flips, &E, lo, hi};
  switch (solven_add_root(&at, roots, args, &rec)) {
    case 2:
      return SnFlow::kPassOver;
    case 3:
      solven_trace("Too many roots\n");
      return end_search(0);
    default:
      return SnFlow::kGoOn;
  }
}

SnFlow SolveNScan::count_step() {
  if (num_poll_break()) return end_search(ERR_BREAK);
  if (steps > kSolveNStepLimit) {
    solven_trace("Infinit loop\n");
    return end_search(roots->count ? 0 : 18);
  }
  ++steps;
  return SnFlow::kGoOn;
}

SnFlow SolveNScan::refine(const SnVal& p, const SnVal& a, const SnVal& b) {
  SnVal root, value;
  const uint16_t status = solven_newton(1, args, &a, &b, &p, &root, &value);
  if (status == 0) return record(root);
  if (status == 27 || solve_error_tolerated(status)) return SnFlow::kGoOn;
  return end_search(status);
}

// A root p found where the scan saw one sign on both sides of its step
// (the touch search's point or Newton's from it): where f does not keep
// the scan's sign `scan_side` beside p there is another crossing near it.
// From each side of p whose sign is not the scan's, steps doubling
// outwards (inside the bounds) to where f takes the scan's sign again give
// seen_roots that crossing's bracket. A fixed look beside p (a relative
// 1E-7: 0.1 at 1E6) may pass over that root, and the scan's slope, taken
// over that same width, sees the turn a step late, so the other root may
// lie outside the step.
SnFlow SolveNScan::beside_root(const SnVal& p, const SnVal& scan_side, SolveNSeen* seen, const SnVal* behind) {
  SnVal below, above, f_below, f_above;
  bool found = false;
  if (!beside_points(p, &below, &f_below, &above, &f_above, &found)) return SnFlow::kSearchEnd;
  if (!found) return SnFlow::kGoOn;
  const auto other_side = [&scan_side](const SnVal& v) {
    return sn_finite(v) && !sn_zero(v) && sn_pos(v) != sn_pos(scan_side);
  };
  for (const bool down : {true, false}) {
    if (behind && sn_less(p, *behind) == down) continue;
    const SnVal& limit = behind ? *behind : down ? args->lower : args->upper;
    SnVal t = down ? below : above, ft = down ? f_below : f_above;
    if (!other_side(ft) || (down ? sn_less(t, limit) : sn_less(limit, t))) continue;
    SnVal step = sn_abs(sn_sub(t, p));
    for (int k = 0; k < kSolveNDoublingLimit; ++k, step = sn_add(step, step)) {
      if (num_poll_break()) return end_search(ERR_BREAK);
      SnVal next = sn_stored(down ? sn_sub(t, step) : sn_add(t, step));
      const bool last = down ? !sn_less(limit, next) : !sn_less(next, limit);
      if (last) next = limit;
      SnVal fn;
      if (!eval(next, &fn)) return SnFlow::kSearchEnd;
      if (!sn_finite(fn)) break;
      if (!other_side(fn)) {
        seen->add(t, ft);
        seen->add(next, fn);
        break;
      }
      if (last) break;
      t = next, ft = fn;
    }
  }
  return SnFlow::kGoOn;
}

SnFlow SolveNScan::roots_beside(uint32_t* walked, const SnVal& scan_side, const SnVal* behind) {
  for (; *walked < roots->count; ++*walked) {
    SolveNSeen seen;
    SnFlow flow = beside_root(roots->v[*walked], scan_side, &seen, behind);
    if (flow == SnFlow::kGoOn) flow = seen_roots(&seen);
    if (flow != SnFlow::kGoOn) return flow;
  }
  return SnFlow::kGoOn;
}

bool SolveNScan::holds_root(const SnVal& lo, const SnVal& hi) const {
  for (uint32_t i = 0; i < roots->count; ++i)
    if (!sn_less(roots->v[i], lo) && !sn_less(hi, roots->v[i])) return true;
  return false;
}

SnFlow SolveNScan::seen_roots(SolveNSeen* seen) {
  for (int i = 1; i < seen->n; ++i)
    for (int j = i; j > 0 && sn_less(seen->x[j], seen->x[j - 1]); --j) {
      std::swap(seen->x[j], seen->x[j - 1]);
      std::swap(seen->f[j], seen->f[j - 1]);
    }
  for (int k = 0; k < seen->n; ++k) {
    if (num_poll_break()) return end_search(ERR_BREAK);
    const SnVal &xk = seen->x[k], &fk = seen->f[k];
    SnFlow flow = SnFlow::kGoOn;
    if (sn_zero(fk)) {
      flow = record_zero(xk, k > 0 ? &seen->x[k - 1] : nullptr, k + 1 < seen->n ? &seen->x[k + 1] : nullptr);
    } else if (k > 0) {
      const SnVal &xl = seen->x[k - 1], &fl = seen->f[k - 1];
      bool tolerated = false;
      if (sn_opposite(fl, fk) && sn_less(xl, xk) && !holds_root(xl, xk)) flow = bracketed_root(xl, fl, xk, fk, &tolerated);
    }
    if (flow != SnFlow::kGoOn) return flow;
  }
  return SnFlow::kGoOn;
}

bool SolveNScan::snap(const SnVal& e, SnFlow* flow) {
  static const SnVal kPi = sn_num("3.14159265358980");
  const SnVal q = args->angle == 1 ? kPi : sn_int(args->angle == 2 ? 200 : 180);
  const int digits = args->angle == 1 ? 7 : args->angle == 2 ? 2 : 3;
  const SnVal t = sn_round(sn_div(e, q), digits);
  *flow = SnFlow::kGoOn;
  if (!sn_is_integer(t)) return false;
  const SnVal v = sn_mul(t, q);
  SnVal fv;
  if (!eval(v, &fv)) return *flow = SnFlow::kSearchEnd, false;
  if (!sn_zero(fv)) return false;
  *flow = record(v);
  root_flag = 2;
  return true;
}

SnFlow SolveNScan::end_of_pass_checks() {
  if (roots->count) {
    const SnVal last = roots->v[roots->count - 1];
    const SnVal* b = sn_less(args->upper, last) ? &args->upper : sn_less(last, args->lower) ? &args->lower : nullptr;
    if (b) {
      --roots->count;
      // fixed: a root within a relative 1E-12 of a bound is that bound
      const bool close = sn_zero(*b) ? sn_exp(last) < -12 : solven_rel_close(b, &last, -12);
      SnVal fb;
      if (close && eval(*b, &fb) && sn_zero(fb)) {
        const int saved_pass = pass, saved_last = last_pass;
        pass = last_pass = 0;
        const SnFlow flow = record(*b);
        pass = saved_pass;
        last_pass = saved_last;
        if (flow == SnFlow::kSearchEnd) return flow;
      }
    }
  }
  const SnVal end = bound();
  SnVal fe;
  if (sn_finite(end) && eval(end, &fe) && sn_zero(fe)) return record_zero(end);
  return SnFlow::kGoOn;
}

SnFlow SolveNScan::run_pass() {
  flips = 0;
  lost = 0;
  // From 0 the far field starts ten lengths out: 10 with lengths of 1,
  // ten times the grown ones between wide bounds.
  // fixed: the scale's sign (lengths grown past 1), no zero test
  E = sn_zero(x) && scale > 0 ? scale + 1 : sn_exp(x);
  marker = SnMarker::kArmed;
  far_turn_set = false;
  x_prev = y_prev = s_prev = sn_undefined();
  r_prev = SnVal{};
  return run_body();
}

SnFlow SolveNScan::run_body() {
  for (;;) {
    clamped = false;
    root_flag = 0;
    asymptote = away = success = 0;
    r_prev = SnVal{};
    SnFlow flow = SnFlow::kGoOn;
    if (!eval(x, &y)) return SnFlow::kSearchEnd;
    if (!sn_finite(y)) {
      flow = undefined_value();
    } else {
      if (sn_zero(y)) {
        if ((flow = record_zero(x)) != SnFlow::kGoOn) return flow;
        root_flag = 1;
      }
      solven_scan_slope(&y, &x, pass, args, &s, true, &s_blur, &s_width);
      if (!sn_finite(s)) flow = undefined_value();
    }
    if (flow == SnFlow::kBodyRestart) continue;
    if (flow != SnFlow::kGoOn && flow != SnFlow::kShift) return flow;
    h = step_tenth;
    x_prev = x;
    y_prev = y;
    s_prev = s;
    s_blur_prev = s_blur;
    s_width_prev = s_width;
    last_length = sn_undefined();
    r_prev = SnVal{};
    r_rose = false;
    r_way = backup_way = 0;
    success = 1;
    for (;;) {
      flow = step();
      if (flow == SnFlow::kGoOn) continue;
      if (flow == SnFlow::kBodyRestart) break;
      return flow;
    }
  }
}

namespace {
void shift_state(SolveNScan* sc) {
  sc->backup_used = false;
  if (sn_pos(sc->s) != sn_pos(sc->s_prev)) {
    ++sc->flips;
    sc->h = sc->step_tenth;
    sc->asymptote = 0;
  }
  // A step below 1E-8 of x hardly moves it; between close bounds a step
  // that small is still a fair part of the way.
  // fixed: a step below 1E-8 of x grows by 1E4
  if (sn_exp(sc->x) - sn_exp(sc->h) > 8 && sc->bounds_exp - sn_exp(sc->h) > 8) sc->h = sn_mul(sc->h, sn_num("1E4"));
  sc->last_length = sn_abs(sn_sub(sc->x, sc->x_prev));
  sc->x_prev = sc->x;
  sc->y_prev = sc->y;
  sc->s_prev = sc->s;
  sc->s_blur_prev = sc->s_blur;
  sc->s_width_prev = sc->s_width;
  sc->r_prev = sc->r;
  if (sc->r_way) sc->r_rose = sc->r_way > 0;
  sc->r_way = sc->backup_way = 0;
}

void trace_step(const SolveNScan& sc) {
  const SnVal* values[] = {&sc.x, &sc.y, &sc.h, &sc.s, &sc.r};
  const char* labels[] = {"x:", "y:", "dx:", "dy:", "d2y:"};
  for (int i = 0; i < 5; ++i) {
    solven_trace(labels[i]);
    solven_trace_value(values[i]);
    solven_trace(i < 4 ? "\t" : "\n");
  }
}
}  // namespace

SnFlow SolveNScan::look_behind() {
  // Looks back at distances shrinking by the square root of 2, from the
  // step's length to 1/256 of it: a pair about as wide as its distance
  // from x shows between two of them.
  constexpr int kLooks = 16;
  static const SnVal kRatio = sn_num("0.707106781186548");
  if (!sn_finite(y_prev) || sn_zero(y) || sn_opposite(y, y_prev)) return SnFlow::kGoOn;
  if (!sn_less(sn_mul(sn_abs(y), sn_int(1000)), sn_abs(y_prev))) return SnFlow::kGoOn;
  SolveNSeen seen;
  seen.add(x, y);
  SnVal reach = sn_abs(sn_sub(x, x_prev));
  for (int k = 0; k < kLooks; ++k) {
    reach = sn_mul(reach, kRatio);
    const SnVal t = sn_stored(step_from(x, sn_neg(reach)));
    SnVal ft;
    if (!eval(t, &ft)) return SnFlow::kSearchEnd;
    if (!sn_finite(ft)) break;
    seen.add(t, ft);
  }
  return seen_roots(&seen);
}

bool SolveNScan::passed_unseen(const SnVal& length) const {
  // A step on one side of the axis whose mean slope lies well outside
  // both end slopes; and a step with one slope at both ends, within what
  // rounding makes of it (a sawtooth's teeth all have one; a smooth
  // wave's slopes differ further), whether or not f changed sign across
  // it: the sign change's bracket would give one root of the teeth it
  // spans.
  if (!sn_finite(y_prev) || sn_zero(y_prev) || !sn_finite(s_prev)) return false;
  // A slope of 0 is one the values did not resolve (a flat stretch far
  // from 0): f's run over the step tells nothing against it.
  if (sn_zero(s_prev)) return false;
  // Nor over a step no longer than the width the slopes are taken over:
  // their ends' slopes then span the step itself (and a jump just behind
  // its start, which no halving would leave).
  if (!sn_less(sn_larger(solven_slope_width(x, args), solven_slope_width(x_prev, args)), length)) return false;
  const SnVal mean = sn_div(sn_sub(y, y_prev), sn_sub(x, x_prev));
  const SnVal rounding = sn_div(sn_add(sn_digit_unit(y), sn_digit_unit(y_prev)), length);
  // The slopes of values whose terms cancelled are taken over wider
  // widths (up to 1E-3 of the bounds): over a step not far longer they
  // lag behind f's own and tell nothing of its mean.
  const SnVal widths = sn_mul(sn_int(10), sn_larger(s_width, s_width_prev));
  if (!sn_opposite(y, y_prev) && sn_less(widths, length)) {
    // Values whose terms cancelled step by their grain, not their last
    // digit (an expanded cubic of 5000 by 0.001): over a short step their
    // mean slope is that coarse.
    const SnVal gy = sn_grain(y), gp = sn_grain(y_prev);
    const SnVal grain = sn_zero(gy) || (!sn_zero(gp) && sn_less(gp, gy)) ? gp : gy;
    const SnVal coarse = sn_add(rounding, sn_div(sn_add(grain, grain), length));
    if (beside_end_slopes(mean, sn_add(coarse, sn_add(s_blur, s_blur_prev)))) return true;
  }
  SnVal end = s, end_blur = s_blur;
  if (!one_slope(end, end_blur)) {
    // A step that ends on a jump (a bound on a tooth's edge) sees the jump
    // in its end's slope, which would carry f a thousand times as far
    // over the step as it went: the slope beyond the end tells the one f
    // ran at up to it.
    const SnVal change = sn_abs(sn_sub(y, y_prev));
    if (!sn_less(sn_mul(sn_int(kJumpSlopes), change), sn_mul(sn_abs(s), length))) return false;
    SnVal fy = y;
    if (solven_scan_slope(&fy, &x, 1 - pass, args, &end, true, &end_blur) != 0 || !sn_finite(end) ||
        !one_slope(end, end_blur))
      return false;
  }
  // A smooth f runs over the step at about the slope at its ends; one
  // a tenth of the larger slope or more outside them, beyond what the
  // values' rounding can make of it, says the step passed something its
  // ends do not show: a jump, and the tooth before it with its root. The
  // slopes' own blur counts once here: the mean slope is taken over the
  // whole step, where the grain their narrow widths see is no matter.
  const SnVal lo = sn_less(end, s_prev) ? end : s_prev, hi = sn_less(end, s_prev) ? s_prev : end;
  const SnVal blur = sn_add(end_blur, s_blur_prev);
  const SnVal slack = sn_add(sn_add(blur, rounding), sn_mul(tenth(), sn_larger(sn_abs(lo), sn_abs(hi))));
  return sn_less(mean, sn_sub(lo, slack)) || sn_less(sn_add(hi, slack), mean);
}

bool SolveNScan::beside_end_slopes(const SnVal& mean, const SnVal& slack) const {
  // A smooth f that keeps its sign runs over a step at a mean slope
  // between its ends' slopes, or near them where the slope turns back
  // within the step (a wave's crest). One outside both by a tenth of the
  // end slope it passes, beyond rounding, passed a turn and back: a
  // maximum and the touching root behind it, when a step climbing an
  // exponential grew long ((X-4)^2 X e^X from 1.2 to 4.4 rises at 35 and
  // 357, at 8.2 across).
  const bool below = sn_less(s, s_prev);
  const SnVal& lo = below ? s : s_prev;
  const SnVal& hi = below ? s_prev : s;
  const SnVal lo_slack = sn_add(slack, sn_mul(tenth(), sn_abs(lo)));
  const SnVal hi_slack = sn_add(slack, sn_mul(tenth(), sn_abs(hi)));
  return sn_less(mean, sn_sub(lo, lo_slack)) || sn_less(sn_add(hi, hi_slack), mean);
}

bool SolveNScan::one_slope(const SnVal& end, const SnVal& end_blur) const {
  const SnVal blurs = sn_mul(sn_int(kSlopeBlurs), sn_add(end_blur, s_blur_prev));
  return !sn_less(blurs, sn_abs(sn_sub(end, s_prev)));
}

SnFlow SolveNScan::grow_to_bound() {
  // fixed: 1E100 ends the growth: the stored range's edge
  if (sn_exp(bound()) >= 100) return look_far();
  // fixed: 1E100 ends the growth: the stored range's edge
  if (sn_exp(h) >= 100) {
    solven_trace("Asymptote\n");
    return SnFlow::kPassEnd;
  }
  h = sn_mul(h, sn_int(4));
  return SnFlow::kGoOn;
}

SnFlow SolveNScan::step() {
  static const SnVal kThousand = sn_int(1000);
  static const SnVal kOne = sn_int(1);
  bool from_start = true;
  for (;;) {
    if (from_start) {
      x = step_from(x, h);
      if (forward() ? sn_less(args->upper, x) : sn_less(x, args->lower)) {
        if (clamped) return SnFlow::kPassEnd;
        x = bound();
        clamped = true;
      } else {
        clamped = false;
      }
      // fixed: with trig functions a pass ends at 1E8, their argument range
      if (args->trig && (sn_is_error(x) || sn_exp(x) >= 8)) return SnFlow::kPassEnd;
    }
    from_start = true;
    if (count_step() == SnFlow::kSearchEnd) return SnFlow::kSearchEnd;
    root_flag = root_flag == 1 ? 2 : 0;
    if (!eval(x, &y)) return SnFlow::kSearchEnd;
    SnFlow flow = SnFlow::kGoOn;
    auto after_undefined = [&](SnFlow f) {
      if (f != SnFlow::kShift) return f;
      shift_state(this);
      return SnFlow::kGoOn;
    };
    if (!sn_finite(y)) {
      if (marker == SnMarker::kDisarmed) {
        u = x;
        marker = SnMarker::kHolding;
        success = 0;
      }
      return after_undefined(undefined_value());
    }
    if (marker == SnMarker::kDisarmed) marker = SnMarker::kArmed;
    if (sn_zero(y)) {
      // A step that lands on a root sees no sign change for a root beside
      // it, between the step's points.
      uint32_t walked = roots->count;
      if ((flow = record_zero(x, &x_prev)) != SnFlow::kGoOn) return flow;
      if (sn_finite(y_prev) && !sn_zero(y_prev) && (flow = roots_beside(&walked, y_prev, &x_prev)) != SnFlow::kGoOn)
        return flow;
      root_flag = 2;
    }
    ++success;
    solven_scan_slope(&y, &x, pass, args, &s, true, &s_blur, &s_width);
    if (!sn_finite(s)) return after_undefined(undefined_value());
    r = sn_zero(s_prev) ? SnVal{} : sn_div(sn_sub(s, s_prev), s_prev);
    // Far from 0 the values' last digits alone turn r over from step to
    // step (y of -1E9 near x = -1, with r of 1E-6); only a change of slope
    // past what rounding can make counts.
    const bool counts = sn_less(sn_mul(sn_int(kSlopeBlurs), sn_add(s_blur, s_blur_prev)), sn_abs(sn_sub(s, s_prev)));
    if (!counts) r = SnVal{};
    r_way = !counts ? 0 : sn_pos(r) ? 1 : -1;
    // A step taken again after a flip whose own r tells nothing goes on
    // from the r that flipped, as no flip: else the long step that follows
    // flips again and again without the scan moving on.
    if (!counts && backup_way) r_rose = backup_way > 0;
    const bool rise_prev = forward() ? sn_pos(s_prev) : !sn_pos(s_prev);
    const bool rise = forward() ? sn_pos(s) : !sn_pos(s);
    const int pattern = 8 * sn_pos(y_prev) + 4 * sn_pos(y) + 2 * rise_prev + rise;
    // Also where the step landed on a root: the teeth it passed hold more.
    const SnVal length = sn_abs(sn_sub(x, x_prev));
    if (passed_unseen(length)) {
      x = x_prev;
      h = sn_half(length);
      clamped = false;  // back inside: the shorter step is no second step past the bound
      continue;
    }
    if (root_flag == 2) {
      h = step_tenth;
      shift_state(this);
      return SnFlow::kGoOn;
    }
    // A step grown past the last one over which the slope turned, f on
    // one side at both ends, may have passed a wave's crossings (a sine
    // of thousands stepped by 3277 after steps of 410): taken again at the
    // last length, once.
    if (!clamped && sn_finite(last_length) && sn_less(last_length, length) && !sn_opposite(y, y_prev) &&
        sn_opposite(s, s_prev) && use_backup()) {
      x = x_prev;
      h = last_length;
      continue;
    }
    bool flipped = false;
    if (r_way && (r_way > 0) != r_rose) {
      ++flips;
      if (asymptote == 0) {
        if (use_backup() && !clamped && !sn_equal(h, step_tenth)) {
          backup_way = r_way;
          x = x_prev;
          h = step_tenth;
          --flips;
          continue;
        }
      }
      asymptote = 0;
      flipped = true;
    }
    if (!flipped) {
      const SnVal ar = sn_abs(r);
      if (!sn_finite(r) || !sn_less(ar, kThousand)) {
        if (sn_exp(h) > scale - 2) h = sn_div(h, sn_int(4));
      } else if (!sn_less(ar, kOne)) {
        if (sn_exp(h) > scale - 2) h = sn_half(h);
      } else if (!sn_less(ar, tenth())) {
        // fixed: the step grows while below 1E100, the stored range
        if (sn_exp(h) < 100) h = sn_mul(h, sn_int(args->trig ? 2 : 4));
      } else if (sn_exp(h) < 100) {  // fixed: the step grows while below 1E100, the stored range
        h = sn_mul(h, sn_int(2));
      }
    }
    if (is_approaching(pattern) && asymptote == 0 && !sn_zero(s)) {
      const SnVal q = sn_abs(sn_div(y, s));
      if (sn_less(q, h) && sn_exp(h) > scale - 2) h = q;
      if (moved_away(y, y_prev)) {
        const SnVal rel = sn_zero(y) ? sn_sub(y_prev, y) : sn_div(sn_sub(y_prev, y), y);
        // fixed: a relative change of 1E-8 or more is moving away
        if (sn_exp(rel) >= -8 && use_backup()) {
          x = x_prev;
          h = step_hundredth;
          continue;
        }
      }
    }
    const bool crossing = pattern >= 4 && pattern <= 11;
    // The tangent at x_prev reached the axis within the first half of the
    // step (a step grown fourfold far from the start): a touching root
    // may lie between x_prev and where f crossed, which the crossing's
    // root does not tell. The step is taken again, as far as the tangent
    // said, once.
    const SnVal aim = sn_zero(s_prev) ? sn_undefined() : sn_abs(sn_div(y_prev, s_prev));
    const bool toward = sn_neg_value(y_prev) ? rise_prev : sn_pos(y_prev) && !rise_prev;
    const bool overshot = toward && sn_finite(aim) && !sn_less(sn_half(length), aim);
    if (crossing && overshot && !sn_less(aim, step_hundredth) && use_backup()) {
      x = x_prev;
      h = aim;
      clamped = false;  // back inside: the step at its aim is no second step past the bound
      continue;
    }
    const int exp_gap = sn_exp(y_prev) - sn_exp(y);
    // fixed: values within two decades of each other hand a crossing over to bisection
    if (crossing && pattern != 7 && pattern != 8 && exp_gap >= -2 && exp_gap <= 2) {
      const SnVal m = sn_half(sn_add(x, x_prev));
      const SnVal dm = sn_abs(sn_sub(m, x_prev));
      if (sn_exp(dm) > scale - 2 && !sn_equal(sn_add(dm, dm), h)) {
        x = m;
        if (sn_exp(h) > scale - 2) h = sn_half(h);
        from_start = false;
        clamped = false;  // the midpoint is short of the bound: the next step may reach it
        continue;
      }
    }
    trace_step(*this);
    if (!crossing && pattern != 2 && pattern != 13) {
      bool missed = false;
      if ((flow = dip_in_step(&missed)) != SnFlow::kGoOn) return flow;
      // The cubic through the ends' values and slopes dips across the
      // axis where f does not: they do not tell what f does over the
      // step, and a steep exponential hides a turn and a touching root
      // at its foot from them and from their mean ((X+5)^2 e^(-2X) from
      // -3 to -6.2): taken again in halves.
      if (missed && sn_less(sn_larger(solven_slope_width(x, args), solven_slope_width(x_prev, args)), length)) {
        x = x_prev;
        h = sn_half(length);
        clamped = false;  // back inside: the shorter step is no second step past the bound
        continue;
      }
    }
    if (!crossing && (flow = look_behind()) != SnFlow::kGoOn) return flow;
    if (crossing) {
      solven_trace("Single ");
      bool tolerated = false;
      flow = bracketed_root(x_prev, y_prev, x, y, &tolerated);
      if (tolerated) return after_undefined(undefined_value());
      if (flow != SnFlow::kGoOn) return flow;
      if (sn_exp(h) >= scale) h = step_one;
    }
    // A step the tangent at x_prev said would reach the axis by its middle
    // that lands on the same side far from it may have passed over a
    // touching root ((X-24)^2(X-30) from 14.86 to 28.9, with a step grown
    // fourfold far from the start).
    const bool passed_axis = is_approaching(pattern) && overshot && !sn_zero(y);
    if (pattern == 2 || pattern == 13 || passed_axis) {
      solven_trace("Multiple ");
      const bool climb = pattern == 2 || pattern == 13 ? (forward() ? sn_pos(s_prev) : sn_pos(s)) : sn_neg_value(y);
      flow = touch_in_step(climb, !passed_axis);
      if (flow == SnFlow::kStepAgain || flow == SnFlow::kAt4) {
        from_start = flow == SnFlow::kStepAgain;
        continue;
      }
      if (flow != SnFlow::kGoOn) return flow;
    }
    // Far from where the pass began: a decade crossed just beside the start
    // (999999.9 to 1000000.1) is no distance.
    // fixed: a decade from where the pass began, exponents against each other
    if (sn_exp(x) - E >= 1 && sn_exp(sn_sub(x, S)) >= E) {
      const SnVal q = sn_abs(sn_sub(r_prev, r));
      if (!sn_less(q, tenth())) {
        asymptote = 0;
        // fixed: the far field's approach rule: y / s below 1E12, y below 1E-100
      } else if (is_approaching(pattern) && sn_finite(s) && !sn_zero(s) && sn_exp(sn_div(y, s)) < 12) {
        // fixed: with five flips the step grows only below 1E-100
        if (flips < 5 || sn_exp(y) < -100) {
          h = sn_mul(h, sn_int(4));
          if (asymptote == 0) asymptote = 1;
        }
      } else if (sn_exp(q) < -5 && !sn_zero(q)) {  // fixed: a ratio change below 1E-5 far out is an asymptote
        if ((flow = grow_to_bound()) != SnFlow::kGoOn) return flow;
      } else {
        int before = asymptote++;
        bool probe = before >= 3;
        if (flips > 5) {
          before = asymptote++;
          probe = before >= 9;
        }
        if (probe) {
          const SnVal far_x = sn_mul(x, far_ratio());
          SnVal far_y = far_x;
          solven_eval(&far_y, args);
          if (sn_finite(far_y)) {
            if (sn_zero(far_y) || sn_pos(far_y) == sn_pos(y_prev)) {
              if ((flow = grow_to_bound()) != SnFlow::kGoOn) return flow;
            } else {
              SnVal p;
              const uint16_t status = solven_bisect_sign(x_prev, y_prev, far_x, far_y, args, &p);
              if (status == 0 || status == 27) flow = settle_bracket(status, p, x_prev, y_prev, far_x, far_y);
              if (flow != SnFlow::kGoOn) return flow;
            }
          }
          asymptote = 0;
        }
      }
    }
    // fixed: past 1E300 or below 1E-100 a pass ends: the working range
    if (sn_exp(y_prev) > 300 && sn_exp(y) > 300) return SnFlow::kPassEnd;
    // fixed: below 1E-100 a pass ends or snaps: the stored range
    if (sn_exp(y) < -100 && !sn_zero(y)) {
      if (args->trig && args->angle != 1) {
        snap(x, &flow);
        if (flow != SnFlow::kGoOn) return flow;
      }
      return SnFlow::kPassEnd;
    }
    if (pattern == 0 || pattern == 15) {
      // The run's first slope that is one: 0 (no slope the values
      // resolve) has no exponent to grow from.
      if (away == 0) e0_set = false;
      if (!e0_set && !sn_zero(s)) e0 = sn_exp(s), e0_set = true;
      ++away;
      if (e0_set && away > 10 && sn_exp(s) > e0 + 10) {
        solven_trace("Divergency\n");
        x = step_from(x, step_hundredth);
        if (forward() ? sn_less(args->upper, x) : sn_less(x, args->lower)) return SnFlow::kPassEnd;
        return SnFlow::kBodyRestart;
      }
      if (e0_set && sn_exp(s) > e0 + 5) h = sn_mul(h, sn_int(4));
      if (away > 20) h = sn_mul(h, sn_int(4));
      // The slopes say "away from the axis" at both points; y coming closer
      // means an extremum between them, looked at again with a short step.
      // An unchanged y (a flat stretch) is no reason: the step grows past it.
      // From 1E5 on a step of 0.01 hardly moves: the extremum facing the
      // axis is searched for a touching root instead.
      if (!moved_away(y, y_prev) && !sn_equal(y, y_prev) && !solven_rel_close(&y, &y_prev, -8)) {
        // fixed: from 1E5 on a step of 0.01 hardly moves x
        if (sn_exp(x) < 5) {
          if (use_backup()) {
            x = x_prev;
            h = step_hundredth;
            continue;
          }
        } else {
          solven_trace("Multiple ");
          flow = touch_in_step(sn_neg_value(y), false);
          if (flow == SnFlow::kStepAgain || flow == SnFlow::kAt4) {
            from_start = flow == SnFlow::kStepAgain;
            continue;
          }
          if (flow != SnFlow::kGoOn) return flow;
        }
      }
    } else {
      away = 0;
    }
    if (flips > 20) {
      solven_trace("Periodic function\n");
      if (pass == 0 && last_pass == 0 && restart_consumed) return end_search(0);
      if (roots->count) return SnFlow::kPassEnd;
      SnVal root, value;
      const SnVal& lo = forward() ? x : args->lower;
      const SnVal& hi = forward() ? args->upper : x;
      const uint16_t status = solven_newton(0, args, &lo, &hi, &x, &root, &value);
      // Stalled short of a root of high order: the root ahead of it.
      const uint32_t recorded = roots->count;
      if (status == 29 && (flow = root_ahead(root, lo, hi)) != SnFlow::kGoOn) return flow;
      if (status == 29 && roots->count > recorded) root = roots->v[recorded];
      // fixed: a restart root past 1E20 is not recorded
      if ((status == 0 || roots->count > recorded) && sn_exp(root) < 20) {
        if (status == 0 && (flow = record(root)) != SnFlow::kGoOn) return flow;
        solven_trace("Restart\n");
        start = root;
        return SnFlow::kRestart;
      }
      if (status == 0 || status == 27 || solve_error_tolerated(status)) return SnFlow::kPassEnd;
      return end_search(status);
    }
    shift_state(this);
    return SnFlow::kGoOn;
  }
}

int SolveNScan::moves_within(const SnVal& at, const SnVal& fy, int least, int scale_wanted) const {
  // |f / f'| is how far the tangent runs to the axis; where f turns at the
  // start (f' near 0: (X+1)^2 e^-X at 0) it says nothing of how soon
  // f moves, and a first step of its length may pass a touching root. The
  // lengths come down a decade at a time while f changes by its own size
  // or more (or has no value) a first step (a tenth of the length) away
  // on either side.
  int wanted = scale_wanted;
  while (wanted > least) {
    SnVal first = sn_int(1);
    for (int k = 1; k < wanted; ++k) first = sn_mul(first, sn_int(10));
    bool moves = false;
    for (const bool ahead : {false, true}) {
      SnVal v = sn_stored(ahead ? sn_add(at, first) : sn_sub(at, first));
      solven_eval(&v, args);
      moves = moves || !sn_finite(v) || !sn_less(sn_abs(sn_sub(v, fy)), sn_abs(fy));
    }
    if (!moves) break;
    --wanted;
  }
  return wanted;
}

void SolveNScan::set_scale() {
  const SnVal width = sn_sub(args->upper, args->lower);
  bounds_exp = sn_finite(width) ? sn_exp(width) : 9999;
  // fixed: bounds narrower than 10 shorten the lengths of 1 with them
  scale = bounds_exp < 1 ? bounds_exp - 1 : 0;
  // Wider bounds than the lengths of 1: the lengths grow with them, as far
  // as the length over which f changes by its own size at the start
  // (|f / f'|) shows. A graph written in (X-c)/k has k times the lengths
  // it has in X; bounds alone would step over small features near the
  // start (roots at 5 and 6 between 0 and 1E50). Without bounds of its
  // own (beyond the stored range) the lengths of 1 stay, unless that
  // length is far shorter: a graph narrowed by 1E-6 is stepped as its
  // unit twin is, scaled, where lengths of 1 would pass its roots. (One
  // far longer says nothing of a graph widened: a unit graph moved far
  // away looks the same from the start, and long steps would pass it.)
  SnVal at = sn_finite(start) ? start : SnVal{};
  if (sn_less(at, args->lower)) at = args->lower;
  if (sn_less(args->upper, at)) at = args->upper;
  SnVal fy = at, slope;
  // fixed: bounds of 10 and wider, where the lengths may grow
  const bool wide = bounds_exp >= 1;
  if (wide) solven_eval(&fy, args);
  if (wide && sn_finite(fy) && !sn_zero(fy) && solven_scan_slope(&fy, &at, 0, args, &slope, true) == 0 &&
      sn_finite(slope) && !sn_zero(slope)) {
    const int reach = sn_exp(sn_div(fy, slope));
    if (sn_finite(sn_stored(args->lower)) && sn_finite(sn_stored(args->upper)))
      scale = std::max(scale, moves_within(at, fy, scale, std::min(bounds_exp - 1, reach - 1)));
    // fixed: lengths follow |f / f'| only below 1E-3, where a unit graph's own do not lie
    else if (reach <= kNarrowedExp)
      scale = reach;
  }
  // Nor below what X resolves between bounds of one sign (0.0000004 on
  // either side of 1000000 is 80 of its last digits): the shortest step
  // (a hundredth) is one unit of X's last digit where it is finest there.
  if (sn_finite(width) && !sn_opposite(args->lower, args->upper)) {
    const SnVal nearer = sn_less(sn_abs(args->lower), sn_abs(args->upper)) ? args->lower : args->upper;
    if (!sn_zero(nearer)) scale = std::max(scale, sn_exp(sn_digit_unit(nearer)) + 2);
  }
  SnVal unit = sn_int(1);
  for (int k = scale; k < 0; ++k) unit = sn_div(unit, sn_int(10));
  for (int k = 0; k < scale; ++k) unit = sn_mul(unit, sn_int(10));
  step_one = unit;
  step_tenth = sn_div(unit, sn_int(10));
  step_hundredth = sn_div(unit, sn_int(100));
}

uint16_t SolveNScan::run() {
  set_scale();
  for (;;) {
    if (num_poll_break()) return ERR_BREAK;
    restart_set = false;
    backup_used = false;
    S = sn_finite(start) ? start : SnVal{};
    bool moved = false;
    if (sn_less(S, args->lower)) S = args->lower, moved = true;
    if (sn_less(args->upper, S)) S = args->upper, moved = true;
    if (!moved && sn_equal(args->lower, args->upper)) {
      // One evaluation at the only point there is.
      SnVal v = S;
      const uint16_t raw = solven_eval(&v, args);
      if (sn_is_error(v)) return raw;
      if (!sn_finite(v)) return 18;
      if (sn_zero(v)) record(S);
      return 0;
    }
    last_pass = sn_neg_value(args->lower) ? 1 : 0;
    pass = sn_neg_value(args->upper) ? 1 : 0;
    bool restarted = false;
    for (; pass <= last_pass && !restarted; ++pass) {
      if (pass == 1) solven_trace("---------------Reverse--------------\n");
      x = S;
      const SnFlow flow = run_pass();
      if (flow == SnFlow::kSearchEnd) return code;
      if (flow == SnFlow::kRestart)
        restarted = true;
      else if (flow == SnFlow::kPassEnd && end_of_pass_checks() == SnFlow::kSearchEnd)
        return code;
    }
    if (restarted) continue;
    if (!restart_set || restart_consumed || !sn_finite(restart) || roots->count >= kSolveNMaxRoots) return 0;
    pass = last_pass = 0;
    x = restart;
    restart_consumed = true;
    const SnFlow flow = run_pass();
    if (flow == SnFlow::kSearchEnd) return code;
    if (flow == SnFlow::kRestart) continue;
    if (flow == SnFlow::kPassEnd && end_of_pass_checks() == SnFlow::kSearchEnd) return code;
    return 0;
  }
}
