// The normal distribution's parameter block, its working-form copy and the
// cumulative core: the probability between two bounds for a mean and a
// standard deviation, computed on the standardised bounds with erf and erfc.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/stored/bcd_real.h"

// The block of the normal commands: header words, six inputs, six results
// and three result-list designators {file code, list number}.
struct NormParams {
  int32_t setup19, tail;
  uint32_t list1, list2;
  BcdReal x, lower, upper, area, sigma, mu;
  BcdReal density, p, x1_inv, x2_inv, z_low, z_up;
  uint8_t result_lists[3][2];
};

// The working-form copy that the cores read and write.
struct NormWork {
  int32_t setup19;
  uint32_t list1, list2;
  uint8_t result_lists[3][2];
  int32_t tail;
  BcdWork x, lower, upper, area, sigma, mu;
  BcdWork density, p, x1_inv, x2_inv, z_low, z_up;
};

constexpr uint16_t kDistErrInvalidType = 62;
constexpr uint16_t kDistErrBounds = 76;  // upper below lower

// Block -> working copy (exact forms made plain, errors kept as errors).
void dist_normal_params_in(const NormParams* block, NormWork* work);
// Working copy -> block: every real stored again.
void dist_normal_params_out(const NormWork* work, NormParams* block);
// p = probability between lower and upper; z_low and z_up the standardised
// bounds. Mode 1 asks for list data. Returns 0 or an error code.
uint16_t dist_normal_cd_core(uint16_t mode, NormWork* work);
// density = the normal density at x for mu and sigma (0 far out). Returns 0
// or an error code.
uint16_t dist_normal_pd_core(uint16_t mode, NormWork* work);
// kind 0: out = erf(x); kind 1: out = erfc(x). Returns 0 or out's error code.
uint16_t dist_erf(const BcdWork* x, int kind, BcdWork* out);
