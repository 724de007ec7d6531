// The normal probability between two bounds, on the standardised bounds
// with erf of the middle ones and erfc of the outer ones.
#include <initializer_list>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_normal.h"
#include "firmware/statcalc/dist/normal/normal_consts.h"
#include "firmware/statcalc/dist/normal/normal_fine.h"
#include "firmware/statcalc/dist/special/fine_ops.h"
#include "registry/error_codes.h"

namespace {

// (bound - mu) / sigma unrounded; a difference past the working range (which
// stored bounds never reach) as bound / sigma - mu / sigma.
BcdExt standardised(const BcdWork& bound, const BcdWork& mu, const BcdWork& sigma) {
  const BcdExt b = normal_fine(bound), m = normal_fine(mu), s = normal_fine(sigma);
  const BcdExt difference = fine::sub(b, m);
  if (fine::finite(difference)) return fine::div(difference, s);
  return fine::sub(fine::div(b, s), fine::div(m, s));
}

}  // namespace

uint16_t dist_normal_cd_core(uint16_t mode, NormWork* w) {
  if (mode == 1) return dist_normcd_list(w);
  const NormalConsts& k = normal_consts();
  for (const BcdWork* in : {&w->sigma, &w->mu})
    if (uint16_t code = normal_input_code(in)) return code;
  if (num_work_sign(&w->sigma) != kNumCmpGreater) return ERR_OUT_OF_DOMAIN;  // sigma <= 0
  for (const BcdWork* in : {&w->lower, &w->upper})
    if (uint16_t code = num_work_error_code(in)) return code;
  if (num_work_cmp_reg(&w->upper, &w->lower) == kNumCmpLess) return ERR_WRONG_ARGUMENT_SIZE;

  // The bounds standardised in 23 digits, the difference from mu first:
  // dividing first loses the digits in which a bound near a large mean
  // differs from it. The unrounded values go on to erf (over sqrt2); their
  // rounded ones are shown and place them.
  const BcdExt fine_lo = standardised(w->lower, w->mu, w->sigma), fine_up = standardised(w->upper, w->mu, w->sigma);
  BcdWork lo, up;
  if (uint16_t code = normal_round(fine_lo, &lo)) return code;
  if (uint16_t code = normal_round(fine_up, &up)) return code;
  BcdWork p{};
  w->z_low = lo;
  w->z_up = up;
  if (uint16_t code = normal_tidy(&w->z_low)) return code;
  if (uint16_t code = normal_tidy(&w->z_up)) return code;

  const BcdExt fa_arg = normal_over_sqrt2(fine_lo), fb_arg = normal_over_sqrt2(fine_up);
  BcdWork a, b;
  normal_round(fa_arg, &a);
  normal_round(fb_arg, &b);
  BcdWork minus16 = k.sixteen;
  num_work_negate(&minus16);
  bool equal = num_work_cmp_reg(&lo, &up) == kNumCmpEqual;
  bool none = num_work_cmp_reg(&b, &minus16) == kNumCmpLess || num_work_cmp_reg(&a, &k.sixteen) == kNumCmpGreater;
  if (!equal && !none) {
    // Where each bound lies: 0 up to -16, 1 below -0.5, 2 within 0.5, 3 above
    // 0.5 and below 16, 4 from 16 on; E is erf of a middle bound, C erfc of
    // the absolute value of an outer one.
    auto place = [&](const BcdWork* v, const BcdExt& fine, BcdExt* f) {
      BcdWork mag = *v;
      num_work_abs(&mag);
      bool neg = normal_negative(v);
      if (num_work_cmp_reg(&mag, &k.half) != kNumCmpGreater) {
        dist_erf_fine(fine, 0, f);
        return 2;
      }
      BcdExt fine_mag = fine;
      if (neg) bcd_negate(&fine_mag.bytes[12]);
      dist_erf_fine(fine_mag, 1, f);
      if (num_work_cmp_reg(&mag, &k.sixteen) != kNumCmpLess) return neg ? 0 : 4;
      return neg ? 1 : 3;
    };
    BcdExt fa, fb;
    int pa = place(&a, fa_arg, &fa), pb = place(&b, fb_arg, &fb);
    const BcdExt one = normal_fine(k.one), two = normal_fine(k.two);
    auto sum = [](BcdExt x, const BcdExt& y) {
      bcd_add(&x, &y);
      return x;
    };
    auto diff = [](BcdExt x, BcdExt y) {
      bcd_sub(&x, &y);
      return x;
    };
    BcdExt t;
    if (pa == 0) {
      t = pb <= 1 ? fb : pb == 2 ? sum(one, fb) : pb == 3 ? diff(two, fb) : two;
    } else if (pa == 1) {
      t = pb == 1 ? diff(fb, fa) : pb == 2 ? sum(one, diff(fb, fa)) : pb == 3 ? diff(two, sum(fb, fa)) : diff(two, fa);
    } else if (pa == 2) {
      t = pb == 2 ? diff(fb, fa) : pb == 3 ? diff(one, sum(fb, fa)) : diff(one, fa);
    } else {
      t = pb == 3 ? diff(fa, fb) : fa;
    }
    const BcdExt half = normal_fine(k.half);
    bcd_mul(&t, &half);
    normal_round(t, &p);
  }
  w->p = p;
  if (normal_tidy(&w->p)) return ERR_MATH;
  BcdWork mag = w->p;
  num_work_abs(&mag);
  if (num_work_cmp_reg(&mag, &k.one) == kNumCmpGreater) return ERR_MATH;
  return 0;
}
