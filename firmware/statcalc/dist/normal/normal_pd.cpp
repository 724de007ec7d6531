// The normal density.
#include <initializer_list>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/dist/dist_list_loops.h"
#include "firmware/statcalc/dist/dist_normal.h"
#include "firmware/statcalc/dist/normal/normal_consts.h"
#include "registry/error_codes.h"

uint16_t dist_normal_pd_core(uint16_t mode, NormWork* w) {
  if (mode == 1) return dist_normpd_list(w);
  const NormalConsts& k = normal_consts();
  for (const BcdWork* in : {&w->x, &w->sigma, &w->mu})
    if (uint16_t code = normal_input_code(in)) return code;
  if (num_work_sign(&w->sigma) != kNumCmpGreater) return ERR_OUT_OF_DOMAIN;
  // Far from the mean the density is 0; the distance is formed so that it
  // cannot overflow.
  BcdWork d = w->x, m = w->mu;
  // Both branches shrink x and mu before subtracting: 9.99E99 minus -9.99E99 would overflow, but
  // the halves give 9.99E99. From sigma 16 up the divisor is sigma itself.
  if (num_work_cmp_reg(&w->sigma, &k.sixteen) == kNumCmpLess) {
    num_work_mul(&d, &k.half);
    num_work_mul(&m, &k.half);
  } else {
    num_work_div(&d, &w->sigma);
    num_work_div(&m, &w->sigma);
  }
  num_work_sub(&d, &m);
  num_work_abs(&d);
  BcdWork density{};
  // With x = 3E50, mu = 0 and sigma = 1, d is 1.5E50 and the zero density stands.
  if (num_work_cmp_reg(&d, &k.e50) != kNumCmpGreater) {
    // z = (x - mu) / (sigma sqrt 2); e^(-z^2) / (sigma sqrt(2 pi))
    BcdWork z = w->x, scale = w->sigma;
    num_work_sub(&z, &w->mu);
    num_work_mul(&scale, &k.sqrt2);
    num_work_div(&z, &scale);
    // The square comes before the negation, since squaring would cancel the sign.
    num_work_pow(&z, &k.two);
    num_work_negate(&z);
    num_work_exp(&z);
    // scale held sigma sqrt 2 and is reloaded. At x = mu and sigma = 1 the density is 1 / 2.506628
    // = 0.398942.
    scale = w->sigma;
    num_work_mul(&scale, &k.sqrt_2pi);
    num_work_div(&z, &scale);
    density = z;
  }
  w->density = density;
  if (normal_tidy(&w->density) || normal_negative(&w->density)) return ERR_MATH;
  return 0;
}
