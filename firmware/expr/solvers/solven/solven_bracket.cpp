// A sign change the scan saw always gives its root: the bisection and
// Newton's iteration first, and where they stop short (a root of order 3
// or more converges too slowly) or land outside the bracket, the bracket
// halved down to neighbouring stored values. A pole is told from a root by
// |f| growing towards it. The root is tidied only within its bracket, and
// a root at which f keeps its sign (a double root met on the way) does not
// stand for the sign change.
#include <initializer_list>

#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/expr/solvers/solven/solven_scan.h"
#include "firmware/number/poll/num_poll.h"
#include "registry/error_codes.h"

namespace {
// Ten times more halvings than the widest bracket of stored values needs
// (9E999 down to 1E-99 and its last digit).
constexpr int kHalvingLimit = 40000;
// How far beside an exact zero f is looked at: up to 1E-4 of the root. The
// stretch of exact zeros around a double root reaches as far as the square
// root of the rounding ((X-7)^2 is 0 from 6.9999993 to 7.0000007).
constexpr int kBesideDigits = 11;
// The same reach, about, in doublings from a digit unit of a root not 0.
constexpr int kBesideDoublings = 37;
// Points between a zero and a recorded root that tell one stretch of zeros.
constexpr int kStretchLooks = 8;
// How far beside a bracket's root, in units of its last digit, f's sign
// is taken as telling another root: rounding noise reaches less far around
// a simple root.
constexpr int kBesideUnits = 1000;

// How far from Newton's root the sign change may lie: its convergence
// test leaves a root of order up to 5 closer than this.
SnVal newton_reach(const SnVal& c) {
  return sn_larger(sn_mul(sn_int(4), sn_digit_unit(c)), num_tolerance(c, num_digits_ulps(9)));
}
}  // namespace

SnFlow SolveNScan::bracketed_root(const SnVal& a, const SnVal& fa, const SnVal& b, const SnVal& fb, bool* tolerated) {
  SnVal p;
  *tolerated = false;
  const uint32_t first = roots->count;
  const uint16_t status = solven_bisect_sign(a, fa, b, fb, args, &p);
  if (status != 0 && status != 27) {
    if (solve_error_tolerated(status)) return *tolerated = true, SnFlow::kGoOn;
    return end_search(status);
  }
  const SnFlow flow = settle_bracket(status, p, a, fa, b, fb);
  if (flow != SnFlow::kGoOn) return flow;
  return sn_less(a, b) ? more_in_bracket(first, a, fa, b, fb) : more_in_bracket(first, b, fb, a, fa);
}

// One bracket may hold three roots or more (the scan's step passes over
// close ones): where f, stepping out from a root found in it towards an
// end, takes the other sign than that end, the part between holds another
// root, bracketed in turn.
SnFlow SolveNScan::more_in_bracket(uint32_t first, const SnVal& lo, const SnVal& flo, const SnVal& hi,
                                   const SnVal& fhi) {
  const uint32_t found = roots->count;
  for (uint32_t i = first; i < found && roots->count < kSolveNMaxRoots; ++i) {
    const SnVal c = roots->v[i];
    if (!sn_less(lo, c) || !sn_less(c, hi)) continue;
    // The sign change c stands for, down to neighbouring stored values:
    // Newton's root may lie a relative 1E-9 from it, further than close
    // roots lie apart far from 0.
    SnVal a = c, b = c, fa, fb;
    if (!eval(c, &fa)) return SnFlow::kSearchEnd;
    if (!sn_finite(fa)) continue;
    fb = fa;
    if (!sn_zero(fa)) {
      const bool down = sn_opposite(fa, flo);
      SnVal far = sn_stored(down ? sn_sub(c, newton_reach(c)) : sn_add(c, newton_reach(c))), f_far;
      if (down ? sn_less(far, lo) : sn_less(hi, far)) far = down ? lo : hi;
      if (!eval(far, &f_far)) return SnFlow::kSearchEnd;
      if (!sn_opposite(f_far, fa)) far = down ? lo : hi, f_far = down ? flo : fhi;
      (down ? a : b) = far;
      (down ? fa : fb) = f_far;
      SnVal point;
      SnFlow flow;
      if (!narrow(&a, &fa, &b, &fb, &point, &flow)) {
        if (flow != SnFlow::kGoOn) return flow;
        continue;
      }
    }
    // From beyond the rounding's reach (f's sign right beside a root of an
    // expanded polynomial is noise), steps doubling towards each end. A
    // point of the other sign than that end brackets a root with it, and
    // one with the point before it where their signs differ.
    for (const bool down : {true, false}) {
      const SnVal& end = down ? lo : hi;
      const SnVal& f_end = down ? flo : fhi;
      const SnVal& from = down ? a : b;
      SnVal step = sn_mul(sn_int(kBesideUnits), sn_digit_unit(from)), before = from, f_before = down ? fa : fb;
      SnVal s_before = sn_undefined();
      for (int k = 0; k < kSolveNDoublingLimit; ++k, step = sn_add(step, step)) {
        if (num_poll_break()) return end_search(ERR_BREAK);
        const SnVal t = sn_stored(down ? sn_sub(from, step) : sn_add(from, step));
        if (down ? !sn_less(lo, t) : !sn_less(t, hi)) break;
        SnVal ft;
        if (!eval(t, &ft)) return SnFlow::kSearchEnd;
        if (!sn_finite(ft)) break;
        // Far from 0 the evaluator takes a difference within its last
        // digits as 0: such a point is a root.
        if (sn_zero(ft)) {
          if (const SnFlow flow = record_zero(t, &before); flow != SnFlow::kGoOn) return flow;
          continue;
        }
        if (!sn_opposite(ft, f_end)) {
          // Its gap from the point before grows with each step: two roots
          // may dip across the axis inside it, which the slopes tell.
          SnVal st = sn_undefined();
          const uint16_t code = solven_scan_slope(&ft, &t, pass, args, &st);
          if (code && !solve_error_tolerated(code)) return end_search(code);
          if (const SnFlow flow = dip_between(before, f_before, s_before, t, ft, st); flow != SnFlow::kGoOn)
            return flow;
          before = t, f_before = ft, s_before = st;
          continue;
        }
        bool tolerated = false;
        SnFlow flow = SnFlow::kGoOn;
        if (!(down ? holds_root(lo, t) : holds_root(t, hi))) flow = bracketed_root(end, f_end, t, ft, &tolerated);
        if (flow == SnFlow::kGoOn && sn_opposite(ft, f_before) && !(down ? holds_root(t, before) : holds_root(before, t)))
          flow = bracketed_root(t, ft, before, f_before, &tolerated);
        if (flow != SnFlow::kGoOn) return flow;
        break;
      }
    }
  }
  return SnFlow::kGoOn;
}

bool SolveNScan::beside_points(const SnVal& c, SnVal* below, SnVal* f_below, SnVal* above, SnVal* f_above,
                               bool* found) {
  SnVal fc;
  *found = false;
  if (!eval(c, &fc)) return false;
  if (!sn_finite(fc)) return true;
  if (sn_zero(fc)) {
    bool keeps = false;
    if (!beside_zero(c, below, f_below, above, f_above, &keeps)) return false;
  } else {
    const SnVal unit = sn_digit_unit(c);
    *below = sn_stored(sn_sub(c, unit));
    *above = sn_stored(sn_add(c, unit));
    if (!eval(*below, f_below) || !eval(*above, f_above)) return false;
  }
  *found = sn_finite(*f_below) && sn_finite(*f_above) && !sn_zero(*f_below) && !sn_zero(*f_above);
  return true;
}

bool SolveNScan::narrow(SnVal* lo, SnVal* flo, SnVal* hi, SnVal* fhi, SnVal* point, SnFlow* flow) {
  *flow = SnFlow::kGoOn;
  const SnVal worst = sn_larger(sn_abs(*flo), sn_abs(*fhi));
  for (int k = 0; k < kHalvingLimit; ++k) {
    if (num_poll_break()) return *flow = end_search(ERR_BREAK), false;
    SnVal m = sn_half(sn_add(*lo, *hi));
    if (const SnVal stored = sn_stored(m); sn_finite(stored)) m = stored;
    if (!sn_less(*lo, m) || !sn_less(m, *hi)) break;
    SnVal fm;
    if (!eval(m, &fm)) return *flow = SnFlow::kSearchEnd, false;
    if (!sn_finite(fm)) return false;
    if (sn_zero(fm)) return *point = m, true;
    if (sn_pos(fm) == sn_pos(*flo))
      *lo = m, *flo = fm;
    else
      *hi = m, *fhi = fm;
  }
  const bool low = !sn_less(sn_abs(*fhi), sn_abs(*flo));
  if (sn_less(worst, sn_abs(low ? *flo : *fhi))) return false;
  // Nor is a jump (Int X - 3.5 at 4): f changes across the last step far
  // more than over the steps beside it, where a root of any order changes
  // it as much or more.
  const SnVal step = sn_sub(*hi, *lo);
  SnVal f_out_lo, f_out_hi;
  if (!eval(sn_stored(sn_sub(*lo, step)), &f_out_lo) || !eval(sn_stored(sn_add(*hi, step)), &f_out_hi))
    return *flow = SnFlow::kSearchEnd, false;
  if (sn_finite(f_out_lo) && sn_finite(f_out_hi) && sn_jump(f_out_lo, *flo, *fhi, f_out_hi) &&
      !sn_fell_to_axis(*flo, *fhi, worst))
    return false;
  *point = low ? *lo : *hi;
  return true;
}

SnFlow SolveNScan::record_zero(const SnVal& c, const SnVal* a, const SnVal* b) {
  SnVal lo, hi, f_below, f_above;
  bool keeps = false;
  if (!beside_zero(c, &lo, &f_below, &hi, &f_above, &keeps)) return SnFlow::kSearchEnd;
  for (const SnVal* end : {a, b}) {
    if (!end || !sn_finite(*end)) continue;
    if (sn_less(*end, lo)) lo = *end;
    if (sn_less(hi, *end)) hi = *end;
  }
  return record(c, &lo, &hi);
}

bool SolveNScan::beside_zero(const SnVal& c, SnVal* below, SnVal* f_below, SnVal* above, SnVal* f_above, bool* keeps) {
  *keeps = false;
  if (sn_zero(c)) {
    // Differences below the 12th digit cancel to 0: the nearest points
    // where f is not 0 lie up to a few digits further out.
    SnVal d = sn_num("1E-99");
    for (int k = 0; k < kBesideDigits; ++k, d = sn_mul(d, sn_int(10))) {
      *below = sn_stored(sn_sub(c, d));
      *above = sn_stored(sn_add(c, d));
      if (!eval(*below, f_below) || !eval(*above, f_above)) return false;
      if (!sn_finite(*f_below) || !sn_finite(*f_above)) return true;
      if (!sn_zero(*f_below) && !sn_zero(*f_above)) return *keeps = !sn_opposite(*f_below, *f_above), true;
    }
    return true;
  }
  // Each side on its own, the distance doubling from c's last digit: the
  // first point where f is not 0 ends c's stretch of zeros there. Steps of
  // tenfold would pass over a root beside it (an expanded cubic of 5000
  // is 0 from 5001.89 to 5002.19 and again from 5002.36 to 5002.59, its
  // roots 5002 and 5002.5 in one each).
  for (const bool up : {false, true}) {
    SnVal& t = up ? *above : *below;
    SnVal& ft = up ? *f_above : *f_below;
    SnVal d = sn_digit_unit(c);
    for (int k = 0; k < kBesideDoublings; ++k, d = sn_add(d, d)) {
      t = sn_stored(up ? sn_add(c, d) : sn_sub(c, d));
      if (!eval(t, &ft)) return false;
      if (!sn_finite(ft)) return true;
      if (!sn_zero(ft)) break;
    }
  }
  if (!sn_zero(*f_below) && !sn_zero(*f_above)) *keeps = !sn_opposite(*f_below, *f_above);
  return true;
}

bool SolveNScan::zeros_to_root(const SnVal& c, bool* known) {
  // The nearest recorded root within the reach of beside_zero.
  SnVal reach = sn_digit_unit(c);
  for (int k = 0; k < kBesideDoublings; ++k) reach = sn_add(reach, reach);
  const SnVal* nearest = nullptr;
  for (uint32_t i = 0; i < roots->count; ++i) {
    const SnVal gap = sn_abs(sn_sub(roots->v[i], c));
    if (!sn_less(reach, gap) && (!nearest || sn_less(gap, sn_abs(sn_sub(*nearest, c))))) nearest = &roots->v[i];
  }
  *known = false;
  if (!nearest || sn_equal(*nearest, c)) return true;
  // Where a stretch's edge is ragged (values at the rounding's threshold,
  // 0 and not 0 in turn) a point there looks like a root of its own: f 0
  // all the way to the recorded root says it is the same stretch.
  const SnVal span = sn_sub(*nearest, c);
  for (int k = 1; k < kStretchLooks; ++k) {
    SnVal ft;
    if (!eval(sn_stored(sn_add(c, sn_div(sn_mul(span, sn_int(k)), sn_int(kStretchLooks)))), &ft)) return false;
    if (!sn_zero(ft)) return true;
  }
  *known = true;
  return true;
}

bool SolveNScan::zero_middle(const SnVal& c, SnVal* middle, bool* known) {
  SnVal below, above, f_below, f_above;
  bool keeps = false;
  *middle = c;
  if (known) *known = false;
  if (!beside_zero(c, &below, &f_below, &above, &f_above, &keeps)) return false;
  // A recorded root between the nearest points where f is not 0 stands for
  // this stretch of zeros already: its edges, where the rounding leaves
  // values of either kind, halve to other middles from other points.
  if (known && sn_finite(f_below) && sn_finite(f_above) && holds_root(below, above)) return *known = true, true;
  if (known && !zeros_to_root(c, known)) return false;
  if (known && *known) return true;
  if (!sn_finite(f_below) || !sn_finite(f_above) || sn_zero(f_below) || sn_zero(f_above)) return true;
  SnVal ends[2];
  for (const bool up : {false, true}) {
    SnVal in = c, out = up ? above : below;
    for (int k = 0; k < kHalvingLimit; ++k) {
      if (num_poll_break()) return end_search(ERR_BREAK), false;
      const SnVal m = sn_stored(sn_half(sn_add(in, out)));
      if (sn_equal(m, in) || sn_equal(m, out)) break;
      SnVal fm;
      if (!eval(m, &fm)) return false;
      (sn_zero(fm) ? in : out) = m;
    }
    ends[up] = in;
  }
  *middle = sn_stored(sn_half(sn_add(ends[0], ends[1])));
  return true;
}

SnFlow SolveNScan::settle_bracket(uint16_t status, const SnVal& p, const SnVal& a, const SnVal& fa, const SnVal& b,
                                  const SnVal& fb) {
  const bool ascending = sn_less(a, b);
  SnVal lo = ascending ? a : b, hi = ascending ? b : a;
  SnVal flo = ascending ? fa : fb, fhi = ascending ? fb : fa;
  SnVal c = p;
  // Each round that does not end the settling records a root at which f
  // keeps its sign and narrows the bracket to one side of it.
  for (int round = 0; round < kSolveNMaxRoots; ++round) {
    if (round > 0) {
      status = solven_bisect_sign(lo, flo, hi, fhi, args, &c);
      if (status != 0 && status != 27) return solve_error_tolerated(status) ? SnFlow::kGoOn : end_search(status);
    }
    bool newton = false;
    if (status == 27) {
      SnVal root, value;
      const uint16_t st = solven_newton(1, args, &lo, &hi, &c, &root, &value);
      if (st != 0 && st != 27 && st != 29 && !solve_error_tolerated(st)) return end_search(st);
      newton = st == 0 && sn_within(root, lo, hi);
      if (newton) c = root;
    }
    SnVal bracket_lo = lo, bracket_hi = hi;  // the bracket the root is tidied in
    if (!newton && !(status == 0 && sn_within(c, lo, hi))) {
      SnFlow flow;
      if (!narrow(&lo, &flo, &hi, &fhi, &c, &flow)) return flow;
    }
    SnVal fc;
    if (!eval(c, &fc)) return SnFlow::kSearchEnd;
    if (!sn_finite(fc)) return SnFlow::kGoOn;
    if (!sn_zero(fc)) {
      if (!newton) return record(c, &bracket_lo, &bracket_hi);  // the ends are neighbours
      // Newton's root stands for the sign change when f takes the other
      // sign right beside it; otherwise the sign change lies further on.
      const bool up = !sn_opposite(fc, flo);
      const SnVal reach = newton_reach(c);
      SnVal t = up ? sn_add(c, reach) : sn_sub(c, reach);
      if (up ? sn_less(hi, t) : sn_less(t, lo)) t = up ? hi : lo;
      SnVal ft;
      if (!eval(t, &ft)) return SnFlow::kSearchEnd;
      if (!sn_finite(ft)) return SnFlow::kGoOn;
      if (sn_zero(ft) || sn_opposite(ft, fc)) return record(c, &bracket_lo, &bracket_hi);
      (up ? lo : hi) = t;
      (up ? flo : fhi) = ft;
      continue;
    }
    // f is 0 at c: it keeps its sign across c at a root of even order.
    SnVal below, above, f_below, f_above;
    bool keeps = false;
    if (!beside_zero(c, &below, &f_below, &above, &f_above, &keeps)) return SnFlow::kSearchEnd;
    const SnFlow flow = record(c, &bracket_lo, &bracket_hi);
    if (!keeps || flow != SnFlow::kGoOn) return flow;
    if (sn_opposite(f_above, fhi))
      lo = above, flo = f_above;
    else
      hi = below, fhi = f_below;
    if (!sn_less(lo, hi)) return SnFlow::kGoOn;
  }
  return SnFlow::kGoOn;
}

SnFlow SolveNScan::root_ahead(const SnVal& at, const SnVal& lo, const SnVal& hi) {
  SnVal from = at, ffrom, slope;
  if (!eval(from, &ffrom)) return SnFlow::kSearchEnd;
  if (!sn_finite(ffrom) || sn_zero(ffrom)) return SnFlow::kGoOn;
  const uint16_t code = solven_scan_slope(&ffrom, &from, pass, args, &slope);
  if (code && !solve_error_tolerated(code)) return end_search(code);
  if (!sn_finite(slope) || sn_zero(slope)) return SnFlow::kGoOn;
  SnVal step = sn_neg(sn_div(ffrom, slope));
  for (int k = 0; k < kSolveNDoublingLimit; ++k, step = sn_add(step, step)) {
    if (num_poll_break()) return end_search(ERR_BREAK);
    SnVal t = sn_add(from, step);
    const bool last = sn_less(t, lo) || sn_less(hi, t);
    if (last) t = sn_less(t, lo) ? lo : hi;
    // Beyond the stored range an evaluation would not see this X.
    if (!sn_finite(sn_stored(t))) return SnFlow::kGoOn;
    SnVal ft;
    if (!eval(t, &ft)) return SnFlow::kSearchEnd;
    if (!sn_finite(ft)) return SnFlow::kGoOn;
    if (sn_zero(ft)) return record_zero(t, &from);
    if (sn_opposite(ft, ffrom)) {
      bool tolerated = false;
      return bracketed_root(from, ffrom, t, ft, &tolerated);
    }
    if (last) return SnFlow::kGoOn;
    from = t;
    ffrom = ft;
  }
  return SnFlow::kGoOn;
}
