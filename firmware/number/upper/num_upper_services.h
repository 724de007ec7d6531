#pragma once
// What the numbers ask of the modules above them: the normal distribution's
// cores (statistics) behind P( Q( R(. The start-up list fills the table
// (calc_install_number_services); an empty entry answers a math error.
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/stored/bcd_real.h"

struct NumUpperServices {
  // *p = the standard normal probability between lower and upper. Returns 0
  // or an error code.
  uint16_t (*normal_cd)(const BcdReal* lower, const BcdReal* upper, BcdReal* p);
  // *density = the standard normal density at x. Returns 0 or an error code.
  uint16_t (*normal_pd)(const BcdWork* x, BcdWork* density);
};
extern NumUpperServices g_num_upper;

// The entries through their hooks (kNumErrMath when one is empty).
uint16_t num_normal_cd(const BcdReal* lower, const BcdReal* upper, BcdReal* p);
uint16_t num_normal_pd(const BcdWork* x, BcdWork* density);
