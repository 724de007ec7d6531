// ln Gamma, the Poisson weight and the incomplete gamma functions on 23
// digits. The 15-digit forms lost their last digits twice over for large
// arguments: the exponent a ln x - x - ln Gamma(a + 1) sums terms near
// 1E8 to a result near -10, and the series and fraction stopped at bounds
// (499 terms, 100 steps) that large a outgrows. From a = 1E4 on the uniform
// expansion (gamma_temme.h) takes over, whose cost does not grow with a.
#include "firmware/statcalc/dist/special/gamma_fine.h"

#include "firmware/number/poll/num_poll.h"
#include "firmware/number/text/num_text.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/dist/special/gamma_temme.h"
#include "registry/error_codes.h"

using namespace fine;

namespace {
// Steps before the series or the fraction fails with error 3: below the a
// of the uniform expansion (1E4) about 25 sqrt(a) = 2500 are needed at most.
// A sum that has not settled is never returned as a value.
constexpr int32_t kStepLimit = 100000;

// A constant of 23 digits from its 15-digit part and the rest.
BcdExt two_part(const char* hi, const char* lo) {
  BcdWork h, l;
  num_parse_text(hi, &h);
  num_parse_text(lo, &l);
  return add(of(h), of(l));
}

struct Consts {
  BcdExt one = of(1), half = div(of(1), of(2)), twenty = of(20),
         ln_sqrt_2pi = two_part("0.918938533204672", "7.4178032973641E-16");
  // B(2k) / (2k (2k - 1)), k = 1..10
  BcdExt stirling[10] = {div(of(1), of(12)),          div(of(-1), of(360)),       div(of(1), of(1260)),
                         div(of(-1), of(1680)),       div(of(1), of(1188)),       div(of(-691), of(360360)),
                         div(of(1), of(156)),         div(of(-3617), of(122400)), div(of(43867), of(244188)),
                         div(of(-174611), of(125400))};
};
const Consts& consts() {
  static const Consts k;
  return k;
}

bool polled_break(int32_t step) { return (step & 255) == 0 && num_poll_break(); }
}  // namespace

BcdExt gamma_stirling_fine(const BcdExt& z) {
  const Consts& k = consts();
  const BcdExt w = div(k.one, mul(z, z));
  BcdExt s = k.stirling[9];
  for (int i = 8; i >= 0; --i) s = add(mul(s, w), k.stirling[i]);
  return div(s, z);
}

const BcdExt& gamma_ln_sqrt_2pi() { return consts().ln_sqrt_2pi; }

BcdExt gamma_log_excess(const BcdExt& t) {
  static const BcdExt hundredth = div(of(1), of(100));
  if (!less(abs(t), hundredth)) return sub(t, ln1p(t));
  const BcdExt t2 = mul(t, t);
  BcdExt sum = div(t2, of(2)), power = t2;
  for (int32_t j = 3; j < 40; ++j) {
    power = mul(power, neg(t));
    const BcdExt term = div(power, of(j));
    sum = add(sum, term);
    if (negligible(term, sum, 25)) break;
  }
  return sum;
}

namespace {

// 1 + sum of x^n / ((a + 1) ... (a + n)), x < a + 1.
uint16_t series(const BcdExt& a, const BcdExt& x, BcdExt* out) {
  const Consts& k = consts();
  BcdExt s = k.one, term = k.one, an = a;
  for (int32_t n = 1; n < kStepLimit; ++n) {
    an = add(an, k.one);
    term = mul(term, div(x, an));
    s = add(s, term);
    if (negligible(term, s, 24)) return *out = s, 0;
    if (polled_break(n)) return ERR_BREAK;
  }
  return ERR_MATH;
}

// Q(a, x) Gamma(a) e^x x^-a by the modified Lentz evaluation of its
// continued fraction, x >= a + 1.
uint16_t fraction(const BcdExt& a, const BcdExt& x, BcdExt* out) {
  const Consts& k = consts();
  static const BcdExt two = of(2), tiny = [] {
    BcdExt t = of(1);
    bcd_scale10_ext(&t, -900);
    return t;
  }();
  BcdExt b = sub(add(x, k.one), a), c = div(k.one, tiny), d = div(k.one, b), h = d;
  for (int32_t i = 1; i < kStepLimit; ++i) {
    const BcdExt ii = of(i);
    const BcdExt an = neg(mul(ii, sub(ii, a)));
    b = add(b, two);
    d = add(mul(an, d), b);
    if (less(abs(d), tiny)) d = tiny;
    c = add(b, div(an, c));
    if (less(abs(c), tiny)) c = tiny;
    d = div(k.one, d);
    const BcdExt step = mul(d, c);
    h = mul(h, step);
    if (negligible(sub(step, k.one), k.one, 21)) return *out = h, 0;
    if (polled_break(i)) return ERR_BREAK;
  }
  return ERR_MATH;
}
}  // namespace

BcdExt gamma_log_fine(const BcdExt& x) {
  const Consts& k = consts();
  BcdExt z = x, product = k.one;
  while (less(z, k.twenty)) {
    product = mul(product, z);
    z = add(z, k.one);
  }
  const BcdExt stirling = add(add(sub(mul(sub(z, k.half), ln(z)), z), k.ln_sqrt_2pi), gamma_stirling_fine(z));
  return sub(stirling, ln(product));
}

BcdExt gamma_log_weight(const BcdExt& a, const BcdExt& x) {
  const Consts& k = consts();
  if (less(a, k.twenty)) return sub(sub(mul(a, ln(x)), x), gamma_log_fine(add(a, k.one)));
  const BcdExt t = div(sub(x, a), a);
  const BcdExt spread = add(mul(k.half, ln(a)), k.ln_sqrt_2pi);
  return neg(add(add(mul(a, gamma_log_excess(t)), spread), gamma_stirling_fine(a)));
}

uint16_t gamma_inc_fine(const BcdExt& a, const BcdExt& x, BcdExt* p, BcdExt* q) {
  const Consts& k = consts();
  if (!less(a, gamma_temme_from())) return gamma_inc_temme(a, x, p, q), 0;
  const BcdExt weight = exp(gamma_log_weight(a, x));
  BcdExt v;
  if (less(x, add(a, k.one))) {
    if (uint16_t code = series(a, x, &v)) return code;
    *p = mul(weight, v);
    *q = sub(k.one, *p);
    return 0;
  }
  if (uint16_t code = fraction(a, x, &v)) return code;
  *q = mul(mul(weight, a), v);
  *p = sub(k.one, *q);
  return 0;
}
