// The uniform expansion of the incomplete gamma functions about x = a:
//   Q(a, x) = erfc(eta sqrt(a/2))/2 + e^(-a eta^2/2) / sqrt(2 pi a) S,
//   P(a, x) = erfc(-eta sqrt(a/2))/2 - e^(-a eta^2/2) / sqrt(2 pi a) S,
// eta^2/2 = lambda - 1 - ln lambda with the sign of lambda - 1, lambda = x/a,
// S = sum of c_k(eta) a^-k. The c_k are Taylor series in eta (the generated
// table) that converge for |eta| < 3.54; they are taken for |eta| <= 1/2.
// Each tail is formed as e^(-a eta^2/2) times a sum of moderate size, with
// e^(y^2) erfc(y) for the first part, so that the smaller tail keeps its
// digits however small it is.
#include "firmware/statcalc/dist/special/gamma_temme.h"

#include "firmware/number/text/num_text.h"
#include "firmware/statcalc/dist/normal/normal_fine.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/dist/special/gamma_fine.h"

using namespace fine;

namespace {

#include "gamma_temme_coefficients.inc"

struct TemmeConsts {
  BcdExt one = of(1), half = div(of(1), of(2)), two = of(2), eighth = div(of(1), of(8)), from = of(10000);
  BcdExt inv_sqrt_2pi = exp(neg(gamma_ln_sqrt_2pi()));
  BcdExt c[kTemmeTerms][kTemmePowers];
  TemmeConsts() {
    for (int k = 0; k < kTemmeTerms; ++k)
      for (int n = 0; n < kTemmePowers; ++n) {
        BcdWork hi, lo;
        num_parse_text(kTemmeC[k][n][0], &hi);
        num_parse_text(kTemmeC[k][n][1], &lo);
        c[k][n] = add(of(hi), of(lo));
      }
  }
};
const TemmeConsts& temme_consts() {
  static const TemmeConsts k;
  return k;
}

// sum of c_k(eta) a^-k, the terms below 1E-26 of the first left out
BcdExt temme_sum(const BcdExt& a, const BcdExt& eta) {
  const TemmeConsts& k = temme_consts();
  const BcdExt inv_a = div(k.one, a);
  BcdExt sum{}, scale = k.one;
  for (int term = 0; term < kTemmeTerms; ++term) {
    BcdExt c = k.c[term][kTemmePowers - 1];
    for (int n = kTemmePowers - 2; n >= 0; --n) c = add(mul(c, eta), k.c[term][n]);
    sum = add(sum, mul(c, scale));
    scale = mul(scale, inv_a);
    if (negligible(scale, k.one, 26)) break;
  }
  return sum;
}
}  // namespace

const BcdExt& gamma_temme_from() { return temme_consts().from; }

void gamma_inc_temme(const BcdExt& a, const BcdExt& x, BcdExt* p, BcdExt* q) {
  const TemmeConsts& k = temme_consts();
  const BcdExt t = div(sub(x, a), a);  // lambda - 1
  const BcdExt excess = gamma_log_excess(t);
  const bool above = !less(t, BcdExt{});  // x >= a: Q is the smaller tail
  BcdExt& small = above ? *q : *p;
  BcdExt& large = above ? *p : *q;
  if (greater(excess, k.eighth)) {
    small = BcdExt{};
    large = k.one;
    return;
  }
  BcdExt eta = sqrt(mul(k.two, excess));
  if (!above) eta = neg(eta);
  const BcdExt exponent = mul(a, excess);  // a eta^2 / 2
  const BcdExt tail = div(mul(k.inv_sqrt_2pi, temme_sum(a, eta)), sqrt(a));
  const BcdExt front = mul(k.half, dist_erfcx_fine(sqrt(exponent)));
  small = mul(exp(neg(exponent)), above ? add(front, tail) : sub(front, tail));
  large = sub(k.one, small);
}
