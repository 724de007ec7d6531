// Extrema and touching points: the best point of a turn on grids that
// shrink tenfold around it down to the stored X's last digit, a pole told
// from a top against the graph's change across the columns, the middle of
// the run of equal values around it, and for an extremum the turn itself
// by differences far wider than that run.
#include "firmware/graph/gsolv/gsolv_turns.h"

#include "firmware/expr/solvers/solven/solven_num.h"
#include "firmware/number/tolerance/num_tolerance.h"
#include "firmware/number/work/num_work.h"

namespace {
constexpr int kMaxLevels = 16;
constexpr int kMaxHalvings = 64;
// The finest grid of the best point: 1E-12 of its interval.
constexpr uint32_t kFloorUlps = num_digits_ulps(12);
// The spacings of a turn's differences: from half the room between its
// columns down by fourfold steps, at most this many, and no finer than
// this many units of X's last digit.
constexpr int kTurnSpacings = 16;
constexpr int kFinestSpacing = 10000;
// A curvature of the differences at or below this many units of the
// values' 15th digit is rounding (a plateau, the flat turn of X^4).
constexpr uint32_t kCurvatureUlps = 1000;

// What a turn makes as large as it can.
BcdWork score(GsolvSense sense, const BcdWork& d) {
  if (sense == GSOLV_HIGHEST) return d;
  if (sense == GSOLV_LOWEST) return sn_neg(d);
  return sn_neg(sn_abs(d));
}

struct Best {
  BcdWork x, d, score;
  bool equal;
};

// The best point between a and b: 21 points over the interval, then 21
// around the best at a tenth of the step, down to the floor: 1E-12 of the
// interval or a unit of the best X's 15th digit, the larger (a stored X
// resolves no finer), the last grid at the floor itself. Nearest zero ends
// at the first point that compares equal. False at an undefined point or
// after a stop.
bool best_point(GsolvProbe* p, const BcdWork& a, const BcdWork& b, GsolvSense sense, Best* best) {
  const BcdWork width = sn_sub(b, a), fine = num_tolerance(width, kFloorUlps);
  BcdWork step = sn_div(width, sn_int(20));
  BcdWork centre = a;
  int from = 0;
  bool have = false;
  for (int level = 0; level < kMaxLevels; ++level) {
    for (int j = from, to = from == 0 ? 20 : 10; j <= to; ++j) {
      BcdWork x = gsolv_stored(sn_add(centre, sn_mul(sn_int(j), step)));
      if (sn_less(x, a)) continue;
      if (sn_less(b, x)) x = b;
      BcdWork d;
      bool equal = false;
      if (!gsolv_value_at(p, x, &d, &equal)) return false;
      const BcdWork v = score(sense, d);
      if (!have || sn_less(best->score, v)) *best = {x, d, v, equal}, have = true;
      if (sense == GSOLV_NEAREST_ZERO && equal) return *best = {x, d, v, true}, true;
    }
    const BcdWork floor = sn_larger(fine, sn_digit_unit(best->x));
    if (!sn_less(floor, step)) break;
    step = sn_larger(sn_div(step, sn_int(10)), floor);
    centre = best->x;
    from = -10;
  }
  return true;
}

// The best point of a turn is a pole's, not a top: the best value grew
// past the columns' by more than ten times the graph's change across the
// columns (a top between them grows by a fraction of it), or the graph
// changes more than that between the best point and a stored neighbour
// (it jumps there; an undefined neighbour alike). Nothing is told from the
// refinement's levels alone: near a large X they are few. *pole is left
// alone after a stop (false).
bool pole_at(GsolvProbe* p, const GsolvColumns& c, int before, int after, GsolvSense sense, const Best& best,
             bool* pole) {
  BcdWork high = score(sense, c.d[before]), low = high;
  for (int k = before + 1; k <= after; ++k) {
    if (!c.defined[k]) continue;
    const BcdWork v = score(sense, c.d[k]);
    high = sn_larger(high, v);
    if (sn_less(v, low)) low = v;
  }
  const BcdWork change = sn_sub(high, low);
  *pole = sn_less(sn_mul(change, sn_int(10)), sn_sub(best.score, high));
  const BcdWork fine = num_tolerance(sn_sub(c.x[after], c.x[before]), kFloorUlps);
  const BcdWork unit = sn_larger(fine, sn_digit_unit(best.x));
  for (int side = -1; side <= 1 && !*pole; side += 2) {
    const BcdWork x = gsolv_stored(sn_add(best.x, sn_mul(sn_int(side), unit)));
    BcdWork d;
    bool equal = false;
    if (!gsolv_value_at(p, x, &d, &equal)) {
      if (p->stop) return false;
      *pole = true;
    } else {
      *pole = sn_less(change, sn_sub(best.score, score(sense, d)));
    }
  }
  return true;
}

// The end of a run between a point outside it and one inside: halved until
// the midpoint is one of them in 15 digits. False after a stop.
template <typename Inside>
bool run_end(GsolvProbe* p, BcdWork out, BcdWork in, Inside inside, BcdWork* end) {
  for (int k = 0; k < kMaxHalvings; ++k) {
    const BcdWork m = gsolv_stored(sn_half(sn_add(out, in)));
    if (sn_equal(m, out) || sn_equal(m, in)) break;
    BcdWork d;
    bool equal = false;
    const bool defined = gsolv_value_at(p, m, &d, &equal);
    if (p->stop) return false;
    if (defined && inside(d, equal))
      in = m;
    else
      out = m;
  }
  *end = in;
  return true;
}

// The middle of a run from a to b, kept to five digits below its
// half-width: the digits beyond say nothing (a run around 0 gives 0, not
// the last digit its rounding left).
BcdWork middle(const BcdWork& a, const BcdWork& b) {
  const BcdWork m = gsolv_stored(sn_half(sn_add(a, b))), half = sn_half(sn_sub(b, a));
  if (sn_zero(half) || sn_zero(m)) return m;
  const int digits = sn_exp(m) - (sn_exp(half) - 5) + 1;
  if (digits < 1) return sn_int(0);
  return digits >= 15 ? m : gsolv_stored(sn_round(m, digits));
}

// The run around `at` (inside it) that starts between the columns `before`
// and `after`: the columns inside it passed over outwards, then each end
// bisected. False when the run reaches the window's end or an undefined
// column, or after a stop.
template <typename Inside>
bool run_middle(GsolvProbe* p, const GsolvColumns& c, int before, int after, const BcdWork& at, Inside inside,
                BcdWork* answer) {
  int left = before, right = after;
  while (left >= 0 && c.defined[left] && inside(c.d[left], c.equal[left])) --left;
  while (right < c.n && c.defined[right] && inside(c.d[right], c.equal[right])) ++right;
  if (left < 0 || right >= c.n || !c.defined[left] || !c.defined[right]) return false;
  BcdWork low, high;
  if (!run_end(p, c.x[left], left < before ? c.x[left + 1] : at, inside, &low)) return false;
  if (!run_end(p, c.x[right], right > after ? c.x[right - 1] : at, inside, &high)) return false;
  *answer = middle(low, high);
  return true;
}

// One Newton step from `at` to the turn, from the five-point differences
// at spacing h (exact for a quartic): 1 with *turn, 0 where the values
// show no curvature of the turn's sense (or are undefined), -1 after a
// stop.
int newton_turn(GsolvProbe* p, const BcdWork& at, const BcdWork& h, GsolvSense sense, BcdWork* turn) {
  BcdWork f[5], size = {};
  for (int k = 0; k < 5; ++k) {
    bool equal = false;
    BcdWork magnitude;
    if (!gsolv_value_at(p, gsolv_stored(sn_add(at, sn_mul(sn_int(k - 2), h))), &f[k], &equal, &magnitude))
      return p->stop ? -1 : 0;
    size = sn_larger(size, magnitude);
  }
  const BcdWork slope = sn_sub(sn_mul(sn_int(8), sn_sub(f[3], f[1])), sn_sub(f[4], f[0]));
  const BcdWork curve =
      sn_sub(sn_sub(sn_mul(sn_int(16), sn_add(f[3], f[1])), sn_add(f[4], f[0])), sn_mul(sn_int(30), f[2]));
  if (num_near_zero(curve, size, kCurvatureUlps)) return 0;
  if (sense == GSOLV_HIGHEST ? !sn_neg_value(curve) : !sn_pos(curve)) return 0;
  *turn = gsolv_stored(sn_sub(at, sn_div(sn_mul(h, slope), curve)));
  return 1;
}

// The turn of a smooth extremum near `at` (inside the run of values that
// compare equal to its best): the run is about the square root of the
// values' rounding wide and the turn's asymmetry moves its middle
// (1.0000000035 for the minimum of X^2-2X); where the terms cancel
// (X^3+9X^2+26X+24 near -3.58) the run is a point of noise. Newton steps
// from `at` with differences ever finer: the graph's own shape errs at
// wide spacings, rounding at fine ones. Of the two steps that agree best,
// the wider one (the less rounding) is the turn, kept to a digit below
// that agreement; none (a plateau, a turn flat to the fourth order) leaves
// `at`. False after a stop.
bool turn_by_differences(GsolvProbe* p, const GsolvColumns& c, int before, int after, GsolvSense sense,
                         BcdWork* answer) {
  const BcdWork at = *answer;
  const BcdWork left = sn_sub(at, c.x[before]), right = sn_sub(c.x[after], at);
  BcdWork h = sn_half(sn_less(left, right) ? left : right);
  const BcdWork finest = sn_mul(sn_digit_unit(at), sn_int(kFinestSpacing));
  BcdWork previous, best, gap;
  bool have_previous = false, have_best = false;
  int since_best = 0;
  for (int level = 0; level < kTurnSpacings && sn_pos(h) && !sn_less(h, finest); ++level) {
    BcdWork turn;
    const int found = newton_turn(p, at, h, sense, &turn);
    if (found < 0) return false;
    if (found == 0) break;
    if (have_previous) {
      const BcdWork apart = sn_abs(sn_sub(turn, previous));
      if (!have_best || sn_less(apart, gap)) {
        best = previous, gap = apart, have_best = true, since_best = 0;
      } else if (++since_best == 2) {
        break;  // rounding has taken over
      }
    }
    previous = turn, have_previous = true;
    h = sn_div(h, sn_int(4));
  }
  if (!have_best || !sn_less(c.x[before], best) || !sn_less(best, c.x[after])) return true;
  // A turn within half a unit of the middle's last digit is the middle:
  // the rounding of X itself (the minimum of (X-1)^2 stays 1, not a
  // fifteenth digit below it).
  if (sn_less(sn_abs(sn_sub(best, at)), sn_half(sn_digit_unit(at)))) return true;
  // The digits of X that the two steps' agreement leaves certain.
  const int digits = sn_zero(gap) || sn_zero(best) ? 15 : sn_exp(best) - (sn_exp(gap) - 1) + 1;
  // fixed: all fifteen digits a real holds where the steps agree exactly
  *answer = digits >= 15 ? best : digits < 1 ? sn_int(0) : gsolv_stored(sn_round(best, digits));
  return true;
}

}  // namespace

bool gsolv_same_value(const BcdWork& a, const BcdWork& b) { return num_close(a, b, num_scale_of(a, b), 10); }

bool gsolv_zero_answer(GsolvProbe* p, const BcdWork& low, const BcdWork& high, GsolvSense sense, BcdWork* answer) {
  const BcdWork zero_x = sn_int(0);
  if (sn_zero(*answer) || !sn_less(low, zero_x) || !sn_less(zero_x, high)) return true;
  const bool rounding = num_near_zero(*answer, sn_sub(high, low), num_digits_ulps(10));
  const bool inside = !sn_less(*answer, low) && !sn_less(high, *answer);
  if (!rounding && !(sense == GSOLV_NEAREST_ZERO && inside)) return true;
  BcdWork at, there;
  bool equal = false, level = false;
  if (!gsolv_value_at(p, *answer, &at, &equal) || !gsolv_value_at(p, zero_x, &there, &level)) return !p->stop;
  if (rounding) {
    if (!sn_less(score(sense, there), score(sense, at))) *answer = zero_x;
    return true;
  }
  // A root in a stretch where the graph meets the other side, that holds
  // X = 0 with the difference exactly 0 there (e^X-X-1 is exactly 0 for
  // |X| < 4E-8): nothing in the digits puts it anywhere but 0.
  if (!equal || !sn_zero(there)) return true;
  BcdWork between;
  if (!gsolv_value_at(p, gsolv_stored(sn_half(*answer)), &between, &equal)) return !p->stop;
  if (equal) *answer = zero_x;
  return true;
}

bool gsolv_turn_answer(GsolvProbe* p, const GsolvColumns& c, int before, int after, GsolvSense sense, BcdWork* answer) {
  Best best = {};
  if (!best_point(p, c.x[before], c.x[after], sense, &best)) return false;
  if (sense == GSOLV_NEAREST_ZERO) {
    if (!best.equal) return false;
    return run_middle(
        p, c, before, after, best.x, [](const BcdWork&, bool equal) { return equal; }, answer);
  }
  bool pole = false;
  if (!pole_at(p, c, before, after, sense, best, &pole) || pole) return false;
  const BcdWork top = best.d;
  if (!run_middle(
          p, c, before, after, best.x, [&top](const BcdWork& d, bool) { return gsolv_same_value(d, top); }, answer))
    return false;
  if (!turn_by_differences(p, c, before, after, sense, answer)) return false;
  if (!gsolv_zero_answer(p, c.x[before], c.x[after], sense, answer)) return false;
  // The run's values compare equal to 10 digits only: where a steep turn
  // far from 0 leaves its middle worse than the best point by more than
  // 1E-10 of the value, the best point.
  BcdWork there;
  bool equal = false;
  if (!gsolv_value_at(p, *answer, &there, &equal)) return !p->stop && (*answer = best.x, true);
  const BcdWork scale = sn_larger(sn_int(1), sn_abs(best.d));
  if (sn_less(num_tolerance(scale, num_digits_ulps(10)), sn_sub(best.score, score(sense, there)))) *answer = best.x;
  return true;
}

bool gsolv_run_around(GsolvProbe* p, const BcdWork& low, const BcdWork& at, const BcdWork& high, bool exact_zero,
                      BcdWork* answer, BcdWork* half_width) {
  const auto inside = [exact_zero](const BcdWork& d, bool equal) { return exact_zero ? sn_zero(d) : equal; };
  BcdWork from, to;
  if (!run_end(p, low, at, inside, &from) || !run_end(p, high, at, inside, &to)) return false;
  *answer = middle(from, to);
  if (half_width) *half_width = sn_half(sn_sub(to, from));
  return true;
}

bool gsolv_equal_run_answer(GsolvProbe* p, const GsolvColumns& c, int first, int last, BcdWork* answer) {
  // A graph that only approaches the level meets it, to 15 digits, all the
  // way to the window's end: the run has no middle to offer.
  if (first == 0 || last == c.n - 1) return false;
  const auto equal = [](const BcdWork&, bool e) { return e; };
  BcdWork low = c.x[first], high = c.x[last];
  if (c.defined[first - 1] && !run_end(p, c.x[first - 1], low, equal, &low)) return false;
  if (c.defined[last + 1] && !run_end(p, c.x[last + 1], high, equal, &high)) return false;
  *answer = middle(low, high);
  return true;
}
