// The small searches of the scan: the slope at a point, the narrowing of a
// sign change, of the edge of a defined stretch and of a touching extremum.
#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/expr/solvers/solven/solven.h"
#include "firmware/expr/solvers/solven/solven_num.h"
#include "firmware/number/poll/num_poll.h"

#include <initializer_list>

namespace {
// A slope's change of f below this many units of f's 15th digit (or of
// its grain, where that is coarser) is mostly rounding; its width grows
// tenfold at most this many times, to at most 1E-3 of the bounds' width.
constexpr int kSlopeDigits = 1000;
constexpr int kSlopeWidenings = 4;
// A slope the first width did not resolve counts once the widest width
// shows a change of this many units.
constexpr int kFaintDigits = 100;

// The finer of the grains of two values of f (a 0 has none): both lie on
// the grid the evaluation's cancellation left, the finer the nearer to it.
SnVal finer_grain(const SnVal& a, const SnVal& b) {
  if (sn_zero(a) || sn_zero(b)) return sn_grain(sn_zero(a) ? b : a);
  const SnVal ga = sn_grain(a), gb = sn_grain(b);
  return sn_less(ga, gb) ? ga : gb;
}

// f at v: the mapped value; *fatal gets a code that is not tolerated.
SnVal f_at(const SnVal& v, const SolveNArgs* args, uint16_t* code) {
  SnVal y = v;
  *code = solven_eval(&y, args);
  return y;
}

void trace_try(const SnVal& x, const SnVal& y, const SnVal& h) {
  solven_trace("x:");
  solven_trace_value(&x);
  solven_trace("\t");
  solven_trace("y:");
  solven_trace_value(&y);
  solven_trace("\t");
  solven_trace("dx:");
  solven_trace_value(&h);
}
}  // namespace

BcdWork solven_slope_width(const BcdWork& x, const SolveNArgs* args) {
  static const SnVal kStep = sn_num("1E-7");  // fixed: SolveN('s slope step, a share of x
  static const SnVal kOfWidth = sn_num("1E-4");
  const SnVal h = sn_zero(x) ? kStep : sn_mul(sn_abs(x), kStep);
  // Between close bounds far from 0, 1E-7 of x may be wider than the
  // bounds: the slope would not see f turn between roots inside them.
  // Never wider than 1E-4 of the bounds' width, nor narrower than about
  // ten units of x's last digit.
  const SnVal width_cap = sn_mul(sn_sub(args->upper, args->lower), kOfWidth);
  if (!sn_finite(width_cap) || !sn_less(width_cap, h)) return h;
  return sn_larger(width_cap, num_tolerance(x, 10));
}

uint16_t solven_scan_slope(const BcdWork* y, const BcdWork* x, int pass, const SolveNArgs* args, BcdWork* slope,
                           bool grain, BcdWork* blur, BcdWork* width) {
  SnVal h = solven_slope_width(*x, args);
  if (sn_zero(h)) h = sn_num("1E-999");
  const SnVal cap = sn_mul(sn_sub(args->upper, args->lower), sn_num("1E-3"));
  for (int side = 0; side < 2; ++side) {
    const bool behind = (side == 0) == (pass == 0);  // forward: x - h first
    SnVal s, unit;
    bool faint = false;  // one unit of the last digit or less over the first width
    // Where f changes over the width by only a few of its last digits
    // (a flat stretch far from 0, rounding noise) or of the grain its
    // terms' cancellation left (an expanded polynomial of years), that
    // change is mostly rounding: the slope is taken over a wider width,
    // which the rounding no longer turns over at every step.
    for (int wider = 0;; ++wider, h = sn_mul(h, sn_int(10))) {
      uint16_t code = 0;
      const SnVal other = f_at(behind ? sn_sub(*x, h) : sn_add(*x, h), args, &code);
      if (sn_is_error(other)) return code;
      const SnVal change = behind ? sn_sub(*y, other) : sn_sub(other, *y);
      s = sn_div(change, h);
      const SnVal last_unit = sn_digit_unit(sn_larger(sn_abs(*y), sn_abs(other)));
      unit = grain ? sn_larger(finer_grain(*y, other), last_unit) : last_unit;
      const SnVal digits = sn_mul(sn_int(kSlopeDigits), unit);
      // One unit of the last digit over the first width is below what the
      // values resolve (a growth curve far before its root): no slope, as
      // over a flat stretch, where the step keeps growing, unless the
      // wider widths show one well clear of the rounding; taken for a
      // slope it comes and goes from step to step and reads as turns.
      if (wider == 0 && sn_finite(change) && !sn_less(last_unit, sn_abs(change))) faint = true;
      const bool rounding = (faint || !sn_zero(change)) && sn_less(sn_abs(change), digits);
      if (!sn_finite(s) || !rounding || wider == kSlopeWidenings) break;
      // Each wider look costs an evaluation: a break pressed meanwhile
      // ends them (the scan ends at its next step).
      if (num_poll_break()) break;
      if (sn_finite(cap) && sn_less(cap, sn_mul(h, sn_int(10)))) break;
    }
    if (faint && sn_finite(s) && sn_less(sn_abs(sn_mul(s, h)), sn_mul(sn_int(kFaintDigits), unit))) s = SnVal{};
    if (sn_finite(s)) {
      // The values' last digit, and x and x -+ h each rounded to 15 digits
      // as an evaluation takes them: |s| times a unit of x's last digit.
      if (blur) *blur = sn_div(sn_add(unit, sn_mul(sn_abs(s), sn_digit_unit(*x))), h);
      if (width) *width = h;
      return *slope = s, 0;
    }
  }
  *slope = sn_undefined();
  return 0;
}

uint16_t solven_bisect_sign(BcdWork a, BcdWork fa, BcdWork b, BcdWork fb, const SolveNArgs* args, BcdWork* point) {
  SnVal m = a;
  for (int round = 0; round < 10; ++round) {
    m = sn_half(sn_add(a, b));
    uint16_t code = 0;
    const SnVal fm = f_at(m, args, &code);
    if (sn_is_error(fm)) return code;
    if (!sn_finite(fm)) return 17;
    if (sn_zero(fm)) return *point = m, 0;
    if (sn_pos(fm) == sn_pos(fa)) {
      a = m;
      fa = fm;
    } else {
      b = m;
      fb = fm;
    }
  }
  SnVal t = SnVal{};
  // fixed: a narrowed point below 1E-7 is tried as 0, not at 3 digits
  bool tried = sn_exp(m) < -7;
  if (!tried) {
    t = sn_round(m, 3);
    tried = !sn_zero(m) && num_close(t, m, m, num_digits_ulps(7));
  }
  if (tried) {
    uint16_t code = 0;
    if (sn_zero(f_at(t, args, &code))) return *point = t, 0;
  }
  *point = m;
  return 27;
}

uint16_t solven_find_edge(BcdWork p, BcdWork fp, BcdWork q, BcdWork fq, const SolveNArgs* args, BcdWork* edge,
                          BcdWork bracket[2], BcdWork values[2]) {
  for (int round = 0; round < 20; ++round) {
    const SnVal m = sn_half(sn_add(p, q));
    uint16_t code = 0;
    const SnVal fm = f_at(m, args, &code);
    if (sn_is_error(fm)) return 18;
    solven_trace("|");
    if (sn_finite(fm)) {
      q = m;
      fq = fm;
    } else {
      p = m;
      fp = fm;
    }
  }
  *edge = q;
  const bool q_low = sn_less(q, p);
  bracket[0] = q_low ? q : p;
  values[0] = q_low ? fq : fp;
  bracket[1] = q_low ? p : q;
  values[1] = q_low ? fp : fq;
  solven_trace("\n");
  return 0;
}

namespace {
// The value compared in the touch search: near the axis folded so that the
// search approaches the smallest magnitude.
SnVal folded(SnVal v, bool slope_up) {
  // fixed: values below 1E-4 fold so the search nears the least |f|
  if (sn_exp(v) >= -4 || sn_zero(v)) return v;
  if (slope_up) return sn_pos(v) ? sn_neg(v) : v;
  return sn_abs(v);
}
bool better(const SnVal& a, const SnVal& b, bool slope_up) { return slope_up ? sn_less(b, a) : sn_less(a, b); }
}  // namespace

uint16_t solven_touch_search(int mode, const SolveNArgs* args, const BcdWork* x_prev, const BcdWork* x,
                             const BcdWork* start, bool slope_up, BcdWork* point, SolveNSeen* seen) {
  static const SnVal kWidth = sn_num("1E-5");  // fixed: the touch search's first bracket, a share of x
  SnVal A, B, m;
  if (mode == 1) {
    A = *x_prev;
    B = *x;
    m = sn_half(sn_add(A, B));
  } else {
    m = *start;
    const SnVal w = sn_mul(m, kWidth);
    A = sn_sub(m, w);
    B = sn_add(m, w);
  }
  uint16_t code = 0;
  const auto f_seen = [&](const SnVal& v) {
    const SnVal y = f_at(v, args, &code);
    if (seen) seen->add(v, y);
    return y;
  };
  SnVal fm = f_seen(m);
  if (!sn_finite(fm) || !sn_finite(f_seen(A)) || !sn_finite(f_seen(B))) return 18;
  // Ten rounds narrow a step of the scan near 0 to where a touching root
  // shows; a step grown long far from 0 needs more: the rounds go on
  // until the bracket is within 1E-7 of x (the slope's own width).
  const auto wide = [&] {
    return sn_less(num_tolerance(sn_larger(sn_abs(m), sn_int(1)), num_digits_ulps(7)), sn_abs(sn_sub(B, A)));
  };
  for (int round = 0; round < 100 && (round < (mode == 1 ? 10 : 100) || wide()); ++round) {
    const SnVal L = sn_half(sn_add(A, m)), R = sn_half(sn_add(m, B));
    const SnVal fl = f_seen(L), fr = f_seen(R);
    if (!sn_finite(fl) || !sn_finite(fr)) return 18;
    const SnVal cl = folded(fl, slope_up), cm = folded(fm, slope_up), cr = folded(fr, slope_up);
    if (better(cr, cm, slope_up) && !sn_equal(cl, cm)) {
      A = m;
      m = R;
      fm = fr;
    } else if (better(cl, cm, slope_up) && better(cm, cr, slope_up)) {
      B = m;
      m = L;
      fm = fl;
    } else if (sn_equal(cl, cm) && sn_equal(cr, cm)) {
      break;
    } else if (sn_exp(fl) <= -13 && sn_exp(fr) <= -13) {  // fixed: both sides at 1E-13 or below end the touch search
      return *point = m, 0;
    } else {
      A = L;
      B = R;
    }
    if (sn_zero(fm)) return *point = m, 0;
  }
  if (sn_zero(m)) return *point = m, 0;
  // A simpler value where f is 0 stands for m only when |f| does not rise
  // on the way there: rounded to 3 digits, 2004.00003 is 2000, another
  // root of (X-2004)^2(X-2000). Looked at on the golden section: the
  // middle of the way may be a root itself (1 - cos (X-1000000) from
  // 1E6 - 4 pi to 1E6).
  const auto root_for_m = [&](const SnVal& t) {
    if (!sn_zero(f_seen(t))) return false;
    for (const bool larger : {false, true}) {
      const SnVal on = f_seen(sn_golden(m, t, larger));
      if (!sn_finite(on) || sn_less(sn_abs(fm), sn_abs(on))) return false;
    }
    return true;
  };
  // fixed: a touch point below 1E-7 is tried as 0 first
  if (sn_exp(m) < -7) {
    if (root_for_m(SnVal{})) return *point = SnVal{}, 0;
  } else {
    static const SnVal kNear = sn_num("1E-2");
    const SnVal t = sn_round(m, 3);
    if (sn_less(sn_abs(sn_div(sn_sub(t, m), m)), kNear) && root_for_m(t)) return *point = t, 0;
  }
  for (int digits : {6, 9}) {
    const SnVal t = sn_round(m, digits);
    if (root_for_m(t)) return *point = t, 0;
  }
  return *point = m, 0;
}

// The trace line of an edge-search try.
void solven_trace_edge_try(const BcdWork* x, const BcdWork* y, const BcdWork* h) {
  trace_try(*x, *y, *h);
  solven_trace("\n");
}
