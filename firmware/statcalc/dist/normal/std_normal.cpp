// The standard normal distribution on one value, as the numbers' probability
// functions ask for it: a parameter block of mean 0 and deviation 1.
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"
#include "firmware/statcalc/dist/dist_normal.h"

uint16_t dist_std_normal_cd(const BcdReal* lower, const BcdReal* upper, BcdReal* p) {
  NormParams block{};
  block.sigma = num_real_from_text("1");
  block.lower = *lower;
  block.upper = *upper;
  NormWork work;
  dist_normal_params_in(&block, &work);
  uint16_t code = dist_normal_cd_core(0, &work);
  dist_normal_params_out(&work, &block);
  if (!code) *p = block.p;
  return code;
}

uint16_t dist_std_normal_pd(const BcdWork* x, BcdWork* density) {
  NormWork w = {};
  w.x = *x;
  num_work_set_small16(&w.sigma, 1);
  num_work_set_small16(&w.mu, 0);
  uint16_t code = dist_normal_pd_core(0, &w);
  if (!code) *density = w.density;
  return code;
}
