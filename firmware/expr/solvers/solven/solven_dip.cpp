// A look inside a step whose two ends keep one sign. The scan's rules judge
// a step by its ends; two roots closer than the step can lie between them
// with both slopes pointing the same way. The cubic through the ends'
// values and slopes tells where f would dip across the axis; f at its
// deepest point settles whether it does.
#include "firmware/expr/solvers/solven/solven_scan.h"

namespace {
// Points along the step at which the cubic is tried.
constexpr int kGrid = 32;

}  // namespace

SnFlow SolveNScan::dip_in_step(bool* missed) { return dip_between(x_prev, y_prev, s_prev, x, y, s, missed); }

SnFlow SolveNScan::dip_between(const SnVal& a, const SnVal& fa, const SnVal& sa, const SnVal& b, const SnVal& fb,
                               const SnVal& sb, bool* missed) {
  if (!sn_finite(sa) || !sn_finite(sb) || !sn_finite(fa) || !sn_finite(fb) || sn_zero(fa) || sn_zero(fb))
    return SnFlow::kGoOn;
  if (sn_opposite(fa, fb)) return SnFlow::kGoOn;
  // p(t) = fa + d0 t + c2 t^2 + c3 t^3 on t in 0..1 from a to b.
  const SnVal span = sn_sub(b, a);
  const SnVal d0 = sn_mul(sa, span), d1 = sn_mul(sb, span), dy = sn_sub(fb, fa);
  // p(t) is the line through the ends plus t(1-t)((1-t)(d0-dy) + t(dy-d1)):
  // it strays from the line by at most a quarter of the larger of those
  // two, so ends further from the axis than that rule a dip out (most
  // steps, at the cost of a few operations).
  const SnVal stray = sn_larger(sn_abs(sn_sub(d0, dy)), sn_abs(sn_sub(dy, d1)));
  const SnVal afa = sn_abs(fa), afb = sn_abs(fb);
  if (sn_less(stray, sn_mul(sn_int(4), sn_less(afa, afb) ? afa : afb))) return SnFlow::kGoOn;
  const SnVal c2 = sn_sub(sn_sub(sn_mul(sn_int(3), dy), sn_add(d0, d0)), d1);
  const SnVal c3 = sn_sub(sn_add(d0, d1), sn_add(dy, dy));
  SnVal deepest, deepest_p;
  bool dips = false;
  // A turning point of the cubic closer to the axis than both ends is
  // where the dip would be deepest, whichever side of the axis the cubic
  // puts it: the slopes' rounding moves the cubic more than a narrow dip
  // between close roots is deep.
  const SnVal nearest = sn_less(afa, afb) ? afa : afb;
  const auto try_at = [&](const SnVal& t, bool turning) {
    if (!sn_less(SnVal{}, t) || !sn_less(t, sn_int(1))) return;
    const SnVal p = sn_add(fa, sn_mul(t, sn_add(d0, sn_mul(t, sn_add(c2, sn_mul(t, c3))))));
    const bool closer = sn_opposite(p, fb) || (turning && sn_less(sn_abs(p), nearest));
    if (closer && (!dips || sn_opposite(p, fb) || sn_less(sn_abs(deepest_p), sn_abs(p))))
      deepest = t, deepest_p = p, dips = true;
  };
  for (int k = 1; k < kGrid; ++k) try_at(sn_div(sn_int(k), sn_int(kGrid)), false);
  // The cubic's own turning points, where p'(t) = d0 + 2 c2 t + 3 c3 t^2
  // is 0: a dip narrower than the grid's spacing in a long step lies there.
  if (sn_zero(c3)) {
    if (!sn_zero(c2)) try_at(sn_neg(sn_div(d0, sn_add(c2, c2))), true);
  } else {
    SnVal disc = sn_sub(sn_mul(c2, c2), sn_mul(sn_int(3), sn_mul(c3, d0)));
    if (!sn_neg_value(disc)) {
      num_work_sqrt(&disc);
      const SnVal three_c3 = sn_mul(sn_int(3), c3);
      try_at(sn_div(sn_sub(disc, c2), three_c3), true);
      try_at(sn_div(sn_neg(sn_add(disc, c2)), three_c3), true);
    }
  }
  if (!dips) return SnFlow::kGoOn;
  const SnVal m = sn_stored(sn_add(a, sn_mul(deepest, span)));
  const bool up = sn_less(a, b);
  if (!sn_less(up ? a : b, m) || !sn_less(m, up ? b : a)) return SnFlow::kGoOn;
  SnVal fm;
  if (!eval(m, &fm)) return SnFlow::kSearchEnd;
  if (!sn_finite(fm)) return SnFlow::kGoOn;
  if (!sn_zero(fm) && !sn_opposite(fm, fb)) {
    if (missed) *missed = sn_opposite(deepest_p, fb);
    return SnFlow::kGoOn;
  }
  SolveNSeen seen;
  seen.add(a, fa);
  seen.add(m, fm);
  seen.add(b, fb);
  return seen_roots(&seen);
}
