// The regularised incomplete beta function by its continued fraction in the
// renormalised Wallis form, evaluated on the side of the mirror where it
// converges fast.
#include "firmware/number/poll/num_poll.h"
#include "firmware/statcalc/dist/special/dist_special.h"
#include "firmware/statcalc/dist/special/special_ops.h"

using namespace special;

namespace {
constexpr uint16_t kErrBreak = 1;
constexpr uint16_t kErrMath = 3;
constexpr uint16_t kErrDomain = 16;

// 0 <= v <= 1 as the comparisons say (an error value is not).
bool unit(const BcdWork& v, const BcdWork& zero, const BcdWork& one) {
  const int lo = num_work_cmp_reg(&v, &zero), hi = num_work_cmp_reg(&v, &one);
  return (lo == kNumCmpGreater || lo == kNumCmpEqual) && (hi == kNumCmpLess || hi == kNumCmpEqual);
}
}  // namespace

uint16_t dist_beta_inc(const BcdWork* q, BcdWork* lower, const BcdWork* a, const BcdWork* b, const BcdWork* x,
                       BcdWork* upper) {
  static const struct Consts {
    BcdWork zero{}, one = num("1"), two = num("2"), consistency = num("1.5E-13"), converged = num("7.5E-12"),
                    overflow = num("9.99E99");
  } k;
  auto fail = [&](uint16_t code) { return num_work_set_error(lower, code); };
  if (!greater(*a, k.zero) || !greater(*b, k.zero)) return fail(kErrDomain);
  if (!unit(*x, k.zero, k.one) || !unit(*q, k.zero, k.one)) return fail(kErrDomain);
  // x + q - 1 through the plain adder: the alternative one would make the
  // small difference this looks for 0
  BcdWork drift = *x;
  num_work_add(&drift, q);
  num_work_sub(&drift, &k.one);
  if (greater(abs(drift), k.consistency)) return fail(kErrMath);
  if (num_work_sign(x) == kNumCmpEqual) return *lower = k.zero, *upper = k.one, 0;
  if (num_work_sign(q) == kNumCmpEqual) return *lower = k.one, *upper = k.zero, 0;

  const bool direct = less(*x, div(add(*a, k.one), add(add(*a, *b), k.two)));
  const BcdWork& alpha = direct ? *a : *b;
  const BcdWork& beta = direct ? *b : *a;
  const BcdWork& xi = direct ? *x : *q;
  const BcdWork& eta = direct ? *q : *x;

  const BcdWork qab = add(alpha, beta), qap = add(alpha, k.one), qam = sub(alpha, k.one);
  BcdWork am = k.one, bm = k.one, az = k.one, bz = sub(k.one, div(mul(qab, xi), qap)), previous = k.zero, m = k.zero;
  for (int i = 0; i < 500 && (i == 0 || greater(abs(sub(az, previous)), k.converged)); ++i) {
    m = add(m, k.one);
    const BcdWork tem = mul(k.two, m);
    BcdWork d = mul(div(div(mul(m, sub(beta, m)), add(qam, tem)), add(alpha, tem)), xi);
    const BcdWork ap = add(az, mul(d, am)), bp = add(bz, mul(d, bm));
    d = neg(mul(div(mul(div(add(alpha, m), add(alpha, tem)), add(qab, m)), add(add(alpha, tem), k.one)), xi));
    const BcdWork app = add(ap, mul(d, az)), bpp = add(bp, mul(d, bz));
    previous = az;
    if (less(bpp, k.one) && greater(abs(app), mul(k.overflow, bpp))) return fail(kErrMath);
    az = div(app, bpp);
    am = div(ap, bpp);
    bm = div(bp, bpp);
    bz = k.one;
    if (num_poll_break()) return fail(kErrBreak);
  }
  BcdWork log_beta;
  dist_log_beta(&beta, &alpha, &log_beta);
  const BcdWork e = sub(sub(add(mul(alpha, ln(xi)), mul(beta, ln(eta))), ln(alpha)), log_beta);
  const BcdWork v = mul(exp(e), az);
  *(direct ? lower : upper) = v;
  *(direct ? upper : lower) = sub(k.one, v);
  return num_work_error_code(lower);
}
