// ln B(a, 1/2), by an asymptotic series for large a, and ln B(a, b).
#include "firmware/statcalc/dist/special/dist_special.h"
#include "firmware/statcalc/dist/special/special_ops.h"

using namespace special;

uint16_t dist_log_beta_half(const BcdWork* a, BcdWork* out) {
  static const struct Consts {
    // fixed: below it 2a is too small for the series: ln B(a, 1/2) is -ln a
    BcdWork tiny = num("1E-15"), thirty = num("30"), half = num("0.5"), two = num("2"),
            ln_root_pi = num("0.5723649429247"), c4340 = num("-4340"), c765 = num("765"), c252 = num("252"),
            c210 = num("210"), c1260 = num("1260"), c2520 = num("2520"), c5040 = num("-5040");
  } k;
  if (num_work_error_code(a)) return put(out, *a);
  const BcdWork u = mul(k.two, *a);
  if (!greater(u, k.tiny)) return put(out, neg(ln(*a)));
  if (greater(u, k.thirty)) {
    const BcdWork w = div(num("1"), u), s = mul(w, w);
    BcdWork v = add(mul(k.c4340, s), k.c765);  // ((((-4340 s + 765) s - 252) s + 210) s - 1260) w
    v = sub(mul(v, s), k.c252);
    v = add(mul(v, s), k.c210);
    v = sub(mul(v, s), k.c1260);
    v = mul(v, w);
    v = add(v, mul(k.c2520, ln(*a)));
    return put(out, add(k.ln_root_pi, div(v, k.c5040)));
  }
  BcdWork ga, gh;
  dist_log_gamma(a, &ga);
  const BcdWork ah = add(*a, k.half);
  dist_log_gamma(&ah, &gh);
  return put(out, add(sub(ga, gh), k.ln_root_pi));
}

uint16_t dist_log_beta(const BcdWork* a, const BcdWork* b, BcdWork* out) {
  static const BcdWork half = num("0.5");
  if (equal(*b, half)) return dist_log_beta_half(a, out);
  if (equal(*a, half)) return dist_log_beta_half(b, out);
  BcdWork ga, gb, gab;
  dist_log_gamma(a, &ga);
  dist_log_gamma(b, &gb);
  const BcdWork ab = add(*b, *a);
  dist_log_gamma(&ab, &gab);
  return put(out, sub(add(gb, ga), gab));
}
