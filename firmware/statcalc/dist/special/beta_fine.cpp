// The incomplete beta function on 23 digits. The 15-digit form lost its
// last digits in the prefactor, where ln B of Lanczos sums terms near 1E7
// to a result near -10, and stopped its fraction at a tolerance and a step
// count that large parameters outgrow.
#include "firmware/statcalc/dist/special/beta_fine.h"

#include "firmware/number/poll/num_poll.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/dist/special/gamma_fine.h"
#include "registry/error_codes.h"

using namespace fine;

namespace {
struct Consts {
  BcdExt zero{}, one = of(1), two = of(2), half = div(of(1), of(2)), twenty = of(20), tiny = [] {
    BcdExt t = of(1);
    bcd_scale10_ext(&t, -900);
    return t;
  }();
};
const Consts& consts() {
  static const Consts k;
  return k;
}

// ln Gamma(big + small) - ln Gamma(big) - small ln big for big >= 20,
// without forming either: (big + small - 1/2) ln(1 + small/big) - small and
// the difference of the Stirling corrections.
BcdExt log_gamma_rise(const BcdExt& big, const BcdExt& small) {
  const Consts& k = consts();
  const BcdExt sum = add(big, small);
  const BcdExt r = sub(mul(sub(sum, k.half), ln1p(div(small, big))), small);
  return add(r, sub(gamma_stirling_fine(sum), gamma_stirling_fine(big)));
}

// Where a is large and x lies near a/(a + b), the first step divides by
// about 1 - x and the later ones carry the rounding of the last digit times
// that divisor: |step - 1| stops shrinking at that floor (near 1E-18 at
// a = 1.5E6, 1E-15 at 3.5E8), above the 1E-21 the fraction otherwise
// reaches, and ran on to the step limit and error 3 for one x in a few.
// A low that has not fallen for kFloorSteps steps and lies below 1E-22
// times the first divisor is that floor: the fraction has settled.
constexpr int32_t kFloorSteps = 32;

// Lentz's evaluation of the fraction of I_x(a, b) x^-a y^-b a B(a, b).
uint16_t fraction(const BcdExt& a, const BcdExt& b, const BcdExt& x, BcdExt* out) {
  const Consts& k = consts();
  const BcdExt qab = add(a, b), qap = add(a, k.one), qam = sub(a, k.one);
  auto clamp = [&](const BcdExt& v) { return less(abs(v), k.tiny) ? k.tiny : v; };
  BcdExt c = k.one, d = div(k.one, clamp(sub(k.one, div(mul(qab, x), qap)))), h = d, smallest = k.one;
  const BcdExt d_first = abs(d);
  int32_t since_smallest = 0;
  for (int32_t m = 1; m <= kBetaFractionSteps; ++m) {
    const BcdExt me = of(m), m2 = add(me, me);
    BcdExt aa = div(mul(mul(me, sub(b, me)), x), mul(add(qam, m2), add(a, m2)));
    d = div(k.one, clamp(add(k.one, mul(aa, d))));
    c = clamp(add(k.one, div(aa, c)));
    h = mul(h, mul(d, c));
    aa = neg(div(mul(mul(add(a, me), add(qab, me)), x), mul(add(a, m2), add(qap, m2))));
    d = div(k.one, clamp(add(k.one, mul(aa, d))));
    c = clamp(add(k.one, div(aa, c)));
    const BcdExt step = mul(d, c);
    h = mul(h, step);
    const BcdExt change = abs(sub(step, k.one));
    if (negligible(change, k.one, 21)) return *out = h, 0;
    // settled at the floor of its own rounding
    if (less(change, smallest)) {
      smallest = change, since_smallest = 0;
    } else if (++since_smallest >= kFloorSteps && negligible(smallest, d_first, 22)) {
      return *out = h, 0;
    }
    if ((m & 255) == 0 && num_poll_break()) return ERR_BREAK;
  }
  return ERR_MATH;
}
}  // namespace

BcdExt beta_log_of(const BcdExt& x, const BcdExt& y) { return greater(x, consts().half) ? ln1p(neg(y)) : ln(x); }

BcdExt beta_log_weight(const BcdExt& a, const BcdExt& b, const BcdExt& x, const BcdExt& y, const BcdExt* given) {
  const Consts& k = consts();
  const bool a_large = !less(a, k.twenty), b_large = !less(b, k.twenty);
  if (a_large && b_large) {
    // x - a/(a + b) times (a + b), as x b - y a since x + y = 1
    const BcdExt shift = given ? *given : sub(mul(x, b), mul(y, a)), s = add(a, b);
    const BcdExt deviance = add(mul(a, gamma_log_excess(div(shift, a))), mul(b, gamma_log_excess(neg(div(shift, b)))));
    BcdExt l = sub(mul(k.half, ln(div(mul(a, b), s))), gamma_ln_sqrt_2pi());
    l = add(l, sub(gamma_stirling_fine(s), add(gamma_stirling_fine(a), gamma_stirling_fine(b))));
    return sub(l, deviance);
  }
  if (a_large || b_large) {
    const BcdExt &big = a_large ? a : b, &small = a_large ? b : a;
    const BcdExt &u = a_large ? x : y, &v = a_large ? y : x;
    BcdExt l = add(mul(big, beta_log_of(u, v)), mul(small, ln(mul(v, big))));
    return add(sub(l, gamma_log_fine(small)), log_gamma_rise(big, small));
  }
  BcdExt l = add(mul(a, beta_log_of(x, y)), mul(b, beta_log_of(y, x)));
  return add(l, sub(gamma_log_fine(add(a, b)), add(gamma_log_fine(a), gamma_log_fine(b))));
}

uint16_t beta_inc_fine(const BcdExt& a, const BcdExt& b, const BcdExt& x, const BcdExt& y, BcdExt* lower,
                       BcdExt* upper) {
  const Consts& k = consts();
  if (is_zero(x)) return *lower = k.zero, *upper = k.one, 0;
  if (is_zero(y)) return *lower = k.one, *upper = k.zero, 0;
  const bool direct = less(x, div(add(a, k.one), add(add(a, b), k.two)));
  BcdExt cf;
  if (uint16_t code = direct ? fraction(a, b, x, &cf) : fraction(b, a, y, &cf)) return code;
  const BcdExt v = div(mul(exp(beta_log_weight(a, b, x, y)), cf), direct ? a : b);
  *(direct ? lower : upper) = v;
  *(direct ? upper : lower) = sub(k.one, v);
  return 0;
}
