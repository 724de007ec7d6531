// The upper-tail F quantile of the two-tailed 2-Sample FTest graph: the
// cube-root normal approximation above 30 degrees of freedom, else a
// bisection on u = d2 / (d2 + d1 x) over the finite F-tail series for whole
// degrees of freedom. The long loops poll the break key, which also keeps
// the busy indicator turning.
#include "firmware/number/stored/num_stored.h"
#include "firmware/statapp/graph/curve_work.h"
#include "firmware/statapp/graph/stat_curve.h"
#include "firmware/statcalc/dist/special/special_ops.h"
#include "firmware/statcalc/regress/reg_poll.h"
#include "registry/error_codes.h"

namespace {
using namespace special;
using curve_work::error_of;
using curve_work::load;
using curve_work::store;

// The probit polynomial's eleven coefficients, highest power first.
constexpr const char* kProbit[11] = {"6.936233982E-13", "3.657763036E-11", "-3.231081277E-9", "8.360937017E-8",
                                     "-1.04527497E-6",  "5.824238515E-6",  "6.841218299E-6",  "-2.250947176E-4",
                                     "-8.364353589E-4", "3.706987906E-2",  "1.570796288"};
// Pi as the search uses it with exact forms off.
constexpr char kPi[] = "3.14159265358980";
constexpr char kStop[] = "1E-6";  // fixed: the search's u is a share of 0..1, six digits shown

// 2 for an even and 1 for an odd count of degrees of freedom.
int32_t stat_parity_start(const BcdWork& d) {
  BcdReal r = store(d);
  return num_is_even(&r) ? 2 : 1;
}
}  // namespace

uint16_t stat_norm_quantile_poly(StatFQuantile* q) {
  const BcdWork a = load(q->alpha), one = integer(1);
  const BcdWork w = neg(ln(mul(mul(integer(4), a), sub(one, a))));
  BcdWork p = num(kProbit[0]);
  for (int i = 1; i < 11; ++i) p = add(mul(p, w), num(kProbit[i]));
  p = mul(p, w);
  if (const uint16_t e = error_of(p)) return e;
  if (negative(p)) return ERR_INVALID_SETTING;
  BcdWork z = sqrt(p);
  if (greater(a, num("0.5"))) z = neg(z);
  q->zq = store(z);
  return error_of(z);
}

uint16_t stat_inv_f_paulson(StatFQuantile* q) {
  if (const uint16_t e = stat_norm_quantile_poly(q)) return e;
  const BcdWork one = integer(1), nine = integer(9), two = integer(2);
  const BcdWork z = load(q->zq), z2 = mul(z, z);
  const BcdWork a = div(two, mul(nine, load(q->d1))), b = div(two, mul(nine, load(q->d2)));
  const BcdWork ma = sub(one, a), mb = sub(one, b);
  const BcdWork d = sub(add(mul(mul(mb, mb), a), mul(mul(ma, ma), b)), mul(mul(a, b), z2));
  if (const uint16_t e = error_of(d)) return e;
  if (negative(d)) return ERR_INVALID_SETTING;
  const BcdWork r = div(add(mul(ma, mb), mul(z, sqrt(d))), sub(mul(mb, mb), mul(b, z2)));
  const BcdWork x = mul(mul(r, r), r);
  q->x = store(x);
  return error_of(x);
}

uint16_t stat_f_prob_series(StatFQuantile* q) {
  const BcdWork u = load(q->x), one = integer(1), two = integer(2), d1 = load(q->d1), d2 = load(q->d2);
  const BcdWork v = sub(one, u), half = num("0.5");
  const int32_t p1 = stat_parity_start(d1), p2 = stat_parity_start(d2);
  BcdWork sum, t;
  if (p1 == 2 && p2 == 2) {
    sum = u, t = mul(u, v);
  } else if (p1 == 2) {
    sum = sqrt(u), t = mul(mul(half, sqrt(u)), v);
  } else if (p2 == 2) {
    sum = sub(one, sqrt(v)), t = mul(mul(half, u), sqrt(v));
  } else {
    const BcdWork pi = num(kPi);
    const BcdWork theta = atan(sqrt(div(v, u)));
    sum = sub(one, mul(div(two, pi), theta));
    t = div(mul(sqrt(u), sqrt(v)), pi);
  }
  BcdWork s1 = integer(p1), s2 = integer(p2);
  while (less(s2, d2)) {
    if (reg_poll()) return ERR_BREAK;
    sum = sub(sum, mul(div(two, s2), t));
    t = div(mul(mul(t, u), add(s1, s2)), s2);
    s2 = add(s2, two);
    if (const uint16_t e = error_of(sum)) return e;
  }
  while (less(s1, d1)) {
    if (reg_poll()) return ERR_BREAK;
    sum = add(sum, mul(div(two, s1), t));
    t = div(mul(mul(t, v), add(s1, s2)), s1);
    s1 = add(s1, two);
    if (const uint16_t e = error_of(sum)) return e;
  }
  q->zq = store(sum);
  return error_of(sum);
}

uint16_t stat_inv_f_upper(StatFQuantile* q) {
  const BcdWork alpha = load(q->alpha), one = integer(1), thirty = integer(30);
  const BcdWork d1 = load(q->d1), d2 = load(q->d2);
  if (const uint16_t e = error_of(alpha)) return e;
  if (equal(alpha, one)) {
    q->x = store(integer(0));
    return 0;
  }
  if (at_most(alpha, num("1E-15"))) {  // fixed: an upper area this small has 1E99 for its x
    q->x = store(num("1E99"));
    return 0;
  }
  if (greater(d1, thirty) || greater(d2, thirty)) return stat_inv_f_paulson(q);
  BcdWork lo = integer(0), hi = one, u = num("0.5");
  const BcdWork stop = num(kStop), two = integer(2);
  for (;;) {
    if (reg_poll()) return ERR_BREAK;
    q->x = store(u);
    if (const uint16_t e = stat_f_prob_series(q)) return e;
    if (!less(alpha, load(q->zq)))
      lo = u;
    else
      hi = u;
    const BcdWork next = div(add(lo, hi), two);
    const bool done = at_most(abs(sub(next, u)), stop);
    u = next;
    if (done) break;
  }
  const BcdWork x = mul(div(d2, d1), sub(div(one, u), one));
  q->x = store(x);
  return error_of(x);
}

uint16_t stat_f_two_tail_bounds(const BcdReal& n1, const BcdReal& n2, const BcdReal& p, BcdReal pair[2]) {
  reg_arm_break();
  const BcdWork one = integer(1), half_p = mul(load(p), num("0.5"));
  StatFQuantile q = {};
  q.d1 = store(sub(load(n1), one));
  q.d2 = store(sub(load(n2), one));
  const BcdWork alphas[2] = {half_p, sub(one, half_p)};
  BcdWork x[2];
  for (int k = 0; k < 2; ++k) {
    q.alpha = store(alphas[k]);
    if (const uint16_t e = stat_inv_f_upper(&q)) return e;
    x[k] = load(q.x);
  }
  const bool swap = greater(x[0], x[1]);
  pair[0] = store(x[swap ? 1 : 0]);
  pair[1] = store(x[swap ? 0 : 1]);
  return 0;
}
