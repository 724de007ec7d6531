// The t distribution's log kernel and tail probability: a finite sum for
// whole nu below 500, the incomplete beta function below 2E6, the normal
// tail of a transformed deviate from there on.
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/normal/normal_fine.h"
#include "firmware/statcalc/dist/special/beta_fine.h"
#include "firmware/statcalc/dist/special/dist_special.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "firmware/statcalc/dist/special/special_ops.h"
#include "firmware/statcalc/dist/t/dist_t.h"
#include "firmware/statcalc/dist/t/t_consts.h"
#include "registry/error_codes.h"

using namespace special;

namespace {
// Whole nu below 500: 1 - 2 P(T > a) as the finite sum in cos^2 of
// theta = atan(a / sqrt nu), built from its last term.
uint16_t closed_form_tail(const BcdWork& a, const BcdWork& nu, BcdWork* out) {
  const TConsts& k = t_consts();
  int32_t n = 0;
  num_work_to_int32(&nu, &n);
  const BcdWork theta = atan(div(a, sqrt(nu)));
  const BcdWork c = cos(theta), s = sin(theta), c2 = mul(c, c);
  int32_t j = n - 1, m = n;
  BcdWork sum = k.one;
  while (j > 2) {
    j -= 2;
    m -= 2;
    sum = plus(k.one, mul(div(mul(integer(j), sum), integer(m)), c2));
    if (dist_poll()) return num_work_set_error(out, ERR_BREAK);
  }
  BcdWork half_mass;  // P(0 < T < a)
  if (j == 0)
    half_mass = div(theta, k.pi);
  else if (j == 1)
    half_mass = mul(mul(s, sum), k.half);
  else
    half_mass = div(plus(theta, mul(mul(s, c), sum)), k.pi);
  return put(out, minus(k.half, half_mass));
}

// Whole nu, a small tail: the tail itself as the rest of the series whose
// first terms the finite sum takes, so that a small tail is not the
// difference of two numbers near 1/2. With c2 = nu/(nu + a^2) and
// s = a/sqrt(nu + a^2), 2 P(T > a) is s sum over j >= m of e_j c2^j for
// nu = 2m (e_j = e_(j-1) (2j - 1)/(2j)) and (2/pi) s sqrt(c2) sum over
// j >= m of d_j c2^j for nu = 2m + 1 (d_j = d_(j-1) 2j/(2j + 1)).
uint16_t series_tail(const BcdWork& a, int32_t n, BcdWork* out) {
  using namespace fine;
  constexpr int32_t kTermLimit = 20000;  // c2 near 0.98 at nu = 499
  const TConsts& k = t_consts();
  const bool odd = (n & 1) != 0;
  const int32_t m = n / 2;
  const BcdExt ae = of(a), nu = of(n), spread = add(nu, mul(ae, ae));
  const BcdExt c2 = div(nu, spread), s = div(ae, sqrt(spread));
  BcdExt term = of(1);  // e_j or d_j times c2^j, from j = 0
  for (int32_t j = 1; j <= m; ++j)
    term = odd ? div(mul(mul(term, c2), of(2 * j)), of(2 * j + 1)) : div(mul(mul(term, c2), of(2 * j - 1)), of(2 * j));
  BcdExt sum = term;
  for (int32_t j = m + 1; j < m + kTermLimit; ++j) {
    term = odd ? div(mul(mul(term, c2), of(2 * j)), of(2 * j + 1)) : div(mul(mul(term, c2), of(2 * j - 1)), of(2 * j));
    sum = add(sum, term);
    if (negligible(term, sum, 24)) break;
  }
  BcdExt twice = mul(s, sum);
  if (odd) twice = div(mul(mul(twice, sqrt(c2)), of(2)), of(k.pi));
  return round(div(twice, of(2)), out);
}

// nu >= 2E6: the normal tail of the deviate z that the t tail maps to,
// by its expansion in 1/b, b = 48 (nu - 1/2)^2: with y = (nu - 1/2)
// ln(1 + u^2/nu), z = sqrt(y) (1 + (y + 3 + (-0.4 y^3 - 3.3 y^2 - 24 y -
// 85.5)/(0.8 y^2 + 100 + b))/b), right to 1E-28 of any tail above 1E-99.
// The plainer form z = u (1 - 1/(4 nu))/sqrt(1 + u^2/(2 nu)) leaves an
// error of about u^4/nu^2, 8E-13 of the tail at u = 1.96 and nu = 2E6.
uint16_t normal_deviate_tail(const BcdWork& a, const BcdWork& nu, BcdWork* out) {
  using namespace fine;
  static const struct {
    BcdExt one = of(1), half = div(of(1), of(2)), three = of(3), b_factor = of(48), c3 = div(of(-4), of(10)),
           c2 = div(of(33), of(10)), c1 = of(24), c0 = div(of(855), of(10)), d2 = div(of(8), of(10)), d0 = of(100);
  } k;
  const BcdExt n = of(nu), ae = of(a), m = sub(n, k.half);
  const BcdExt y = mul(m, ln1p(div(mul(ae, ae), n))), b = mul(k.b_factor, mul(m, m));
  const BcdExt cubic = sub(mul(sub(mul(sub(mul(k.c3, y), k.c2), y), k.c1), y), k.c0);
  const BcdExt rest = div(cubic, add(add(mul(k.d2, mul(y, y)), k.d0), b));
  const BcdExt z = mul(sqrt(y), add(k.one, div(add(add(rest, y), k.three), b)));
  BcdExt twice;
  dist_erf_fine(normal_over_sqrt2(z), 1, &twice);
  return round(mul(twice, k.half), out);
}
}  // namespace

uint16_t dist_t_log_kernel(const BcdWork* nu, const BcdWork* x, BcdWork* out) {
  const TConsts& k = t_consts();
  const BcdWork s = sqrt(*nu), a = abs(*x);
  if (greater(a, s)) {
    const BcdWork r = div(s, a), root = sqrt(plus(k.one, mul(r, r)));
    return put(out, minus(mul(*nu, ln(div(r, root))), ln(mul(a, root))));
  }
  const BcdWork r = div(a, s), root = sqrt(plus(k.one, mul(r, r)));
  if (less(r, k.tenth)) {
    // ln(1 + y) / y to the term y^6/7, y = r^2
    const BcdWork y = mul(r, r);
    BcdWork divisor = minus(k.seven, k.one);
    BcdWork series = minus(div(y, k.seven), div(k.one, divisor));
    for (int term = 0; term < 4; ++term) {  // + 1/5, - 1/4, + 1/3, - 1/2
      divisor = minus(divisor, k.one);
      const BcdWork next = div(k.one, divisor);
      series = term % 2 == 0 ? plus(mul(series, y), next) : minus(mul(series, y), next);
    }
    series = plus(mul(series, y), k.one);
    return put(out, minus(neg(mul(mul(mul(a, k.half), a), series)), ln(mul(s, root))));
  }
  return put(out, minus(neg(mul(*nu, ln(root))), ln(mul(s, root))));
}

uint16_t dist_t_tail(const BcdWork* u, const BcdWork* nu, BcdWork* out) {
  const TConsts& k = t_consts();
  const BcdWork a = abs(*u);
  BcdWork whole = *nu;
  num_work_intg(&whole);
  if (equal(whole, *nu) && less(*nu, k.five_hundred)) {
    if (uint16_t code = closed_form_tail(a, *nu, out)) return code;
    static const BcdWork thousandth = num("1E-3");
    if (!less(*out, thousandth)) return 0;
    // below 1E-3 the closed form had lost digits to 1/2 - P(0 < T < a)
    int32_t n = 0;
    num_work_to_int32(nu, &n);
    return series_tail(a, n, out);
  }
  if (!less(*nu, k.two_million)) return normal_deviate_tail(a, *nu, out);
  // I_x(nu/2, 1/2) at x = nu/(nu + u^2) on 23 digits, its complement
  // u^2/(nu + u^2) formed beside it: at large nu x is 1 to more digits than
  // the working form keeps
  using namespace fine;
  const BcdExt n = of(*nu), ae = of(a), u2 = mul(ae, ae), spread = add(n, u2), half = div(of(1), of(2));
  BcdExt lower, upper;
  if (uint16_t code = beta_inc_fine(mul(n, half), half, div(n, spread), div(u2, spread), &lower, &upper))
    return num_work_set_error(out, code);
  return round(mul(lower, half), out);
}
