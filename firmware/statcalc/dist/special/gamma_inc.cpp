// The regularised incomplete gamma functions: a power series below a + 1,
// a continued fraction from there on, each with a bounded number of steps.
#include "firmware/statcalc/dist/special/dist_special.h"
#include "firmware/statcalc/dist/special/special_ops.h"

using namespace special;

namespace {
struct Consts {
  BcdWork zero{}, one = num("1"), two = num("2"), four = num("4"), eight = num("8"), eps = num("5E-16");
};
const Consts& consts() {
  static const Consts k;
  return k;
}

// e^(exponent) S, the exponent -x + a ln x - G (lower) or a ln x - x - G.
BcdWork scaled(const BcdWork& a, const BcdWork& x, const BcdWork& g, const BcdWork& s, bool lower_order) {
  const BcdWork a_ln_x = mul(a, ln(x));
  const BcdWork e = lower_order ? sub(add(neg(x), a_ln_x), g) : sub(sub(a_ln_x, x), g);
  return mul(exp(e), s);
}

// P (lower) or Q of a and x.
uint16_t gamma_inc(const BcdWork* a, const BcdWork* x, BcdWork* out, bool lower) {
  const Consts& k = consts();
  if (num_work_error_code(a)) return put(out, *a);
  if (num_work_error_code(x)) return put(out, *x);
  const BcdWork t = add(*a, k.one);
  BcdWork g, s;
  if (less(*x, t)) {
    dist_log_gamma(&t, &g);
    dist_gamma_series(x, a, &s);
    const BcdWork v = scaled(*a, *x, g, s, lower);
    return put(out, lower ? v : sub(k.one, v));
  }
  dist_log_gamma(a, &g);
  dist_gamma_cfrac(a, x, &s);
  const BcdWork v = scaled(*a, *x, g, s, lower);
  return put(out, lower ? sub(k.one, v) : v);
}
}  // namespace

uint16_t dist_gamma_series(const BcdWork* x, const BcdWork* a, BcdWork* out) {
  const Consts& k = consts();
  BcdWork s = k.one, term = k.one, e = k.eps, n = k.one;
  for (int i = 1; i < 500; ++i) {
    const BcdWork old = term;
    const BcdWork r = div(*x, add(*a, n));
    term = mul(term, r);
    s = add(s, term);
    e = mul(e, sub(k.one, r));
    if (less(old, e)) break;
    n = add(n, k.one);
  }
  return put(out, s);
}

uint16_t dist_gamma_cfrac(const BcdWork* a, const BcdWork* x, BcdWork* out) {
  const Consts& k = consts();
  const BcdWork xa = sub(*x, *a);
  BcdWork u = mul(sub(xa, k.one), add(xa, k.one)), f = mul(k.four, add(xa, k.one)), g = sub(k.one, *a);
  BcdWork z = k.zero, h = k.zero, p = k.one, s = k.one;
  for (int i = 1; i <= 100; ++i) {
    const BcdWork old = p;
    z = add(z, g);
    u = add(u, f);
    f = add(f, k.eight);
    g = add(g, k.two);
    const BcdWork w = mul(z, add(k.one, h));
    h = div(w, sub(u, w));
    p = mul(p, h);
    s = add(s, p);
    if (greater(old, k.zero) && greater(h, k.zero) && less(old, mul(k.eps, sub(k.one, h)))) break;
  }
  return put(out, div(s, add(xa, k.one)));
}

uint16_t dist_gamma_p(const BcdWork* a, const BcdWork* x, BcdWork* out) { return gamma_inc(a, x, out, true); }
uint16_t dist_gamma_q(const BcdWork* a, const BcdWork* x, BcdWork* out) { return gamma_inc(a, x, out, false); }
