// RanNorm#'s inverse: the left-tail inverse normal of the uniform draw.
#include "firmware/calc/random/ran_normal.h"

#include "firmware/kernel/setup_record.h"
#include "firmware/statcalc/dist/dist_normal.h"

uint16_t ran_inverse_normal(const BcdReal* u, const BcdReal* sigma, const BcdReal* mu, BcdReal* x) {
  NormParams block{};
  // The setup byte is widened as a signed value, so 0xFF would arrive as -1.
  block.setup19.set(static_cast<int32_t>(static_cast<int8_t>(g_setup_record[SETUP_ANGLE])));
  block.tail.set(kDistTailLeft);
  block.area = *u;
  block.sigma = *sigma;
  block.mu = *mu;
  NormWork w;
  dist_normal_params_in(&block, &w);
  const uint16_t code = dist_inv_normal_core(0, &w, nullptr, 0);
  dist_normal_params_out(&w, &block);
  // The inverse is read from block only after the work area has been stored back into it, and x
  // stays untouched on an error.
  if (code == 0) *x = block.x1_inv;
  return code;
}
