#include "firmware/number/upper/num_upper_services.h"

#include "firmware/number/work/num_work.h"

NumUpperServices g_num_upper = {};

uint16_t num_normal_cd(const BcdReal* lower, const BcdReal* upper, BcdReal* p) {
  return g_num_upper.normal_cd ? g_num_upper.normal_cd(lower, upper, p) : kNumErrMath;
}

uint16_t num_normal_pd(const BcdWork* x, BcdWork* density) {
  return g_num_upper.normal_pd ? g_num_upper.normal_pd(x, density) : kNumErrMath;
}
