// ln Gamma by the Lanczos series with g = 9 and ten coefficients.
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/statcalc/dist/special/dist_special.h"
#include "firmware/statcalc/dist/special/special_ops.h"

using namespace special;

// Works through logarithms so that large x never needs Gamma itself. With t = x + 9.5 the result
// is (x + 0.5) ln t - t + ln(sqrt(2 pi) s / x).
uint16_t dist_log_gamma(const BcdWork* x, BcdWork* out) {
  static const struct Consts {
    BcdWork g_half = num("9.5"), half = num("0.5"), one = num("1"), root_2pi = num("2.506628274631"),
            negative = num("-2147483648");
    BcdWork c[10] = {num("5716.40018827434"),  num("-14815.3042676841"),    num("14291.4927765748"),
                     num("-6348.16021764148"), num("1301.6082860584"),      num("-108.176705351664"),
                     num("2.60569650598251"),  num("-0.00742345286729904"), num("5.402844018E-8"),
                     num("-4.064632E-9")};
  } k;
  if (num_work_error_code(x)) return put(out, *x);
  // Tested ahead of the undefined class and of the logarithms, so a negative x gets its fixed
  // answer without an error.
  if (num_work_sign(x) == kNumCmpLess) return put(out, k.negative);
  if (bcd_classify(x) == kBcdClassUndefined) return put(out, *x);
  const BcdWork t = add(*x, k.g_half);
  const BcdWork a = sub(mul(add(*x, k.half), ln(t)), t);
  BcdWork s = k.one, b = *x;
  for (const BcdWork& c : k.c) {
    // Stepped before the division, so the ten denominators run from x + 1 to x + 10.
    b = add(b, k.one);
    s = add(s, div(c, b));
  }
  // The sum belongs to Gamma(x + 1); dividing by x brings it down to Gamma(x).
  return put(out, add(ln(div(mul(k.root_2pi, s), *x)), a));
}
