#include "firmware/statcalc/dist/binomial/binomial_term.h"

#include "firmware/statcalc/dist/special/beta_fine.h"
#include "firmware/statcalc/dist/special/fine_ops.h"

using namespace fine;

namespace {
// p (n + 2) - (x + 1) = (p n - x) + (2 p - 1) without a rounded product:
// p splits into eight leading digits and the rest, each product with the
// fifteen digits of n exact on 23, and p n - x cancels exactly where it is
// small, the only place its last digits matter.
BcdExt shift(const BcdExt& n, const BcdExt& x, const BcdExt& p) {
  BcdExt high = p;
  bcd_round_digits(&high, 9);
  const BcdExt low = sub(p, high), one = of(1);
  BcdExt s = sub(mul(n, high), x);
  s = add(s, mul(n, low));
  return add(s, sub(add(p, p), one));
}
}  // namespace

BcdExt binomial_term_fine(const BcdWork& n, const BcdWork& x, const BcdWork& p) {
  const BcdExt ne = of(n), xe = of(x), pe = of(p), one = of(1), qe = sub(one, pe);
  const BcdExt a = add(xe, one), b = add(sub(ne, xe), one), s = shift(ne, xe, pe);
  const BcdExt l = beta_log_weight(a, b, pe, qe, &s);
  return div(exp(l), mul(mul(add(ne, one), pe), qe));
}
