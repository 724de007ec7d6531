#pragma once
// The re-check record of the discrete inverses: when the answer for an Area
// changes with the Area's last digit, the inverse leaves both answers here
// for the result screen. Every discrete inverse sets differs to 0 before its
// re-check; the command line clears it before each line, and the equation
// solvers save it at entry and put it back at exit, so that the evaluations
// of a solve leave it as it was. Firmware thread only.
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"
#include "firmware/number/stored/bcd_real.h"

struct DistInvRecheck {
  BcdReal x_inv;      // the answer for the Area
  BcdReal x_inv_low;  // the answer for the Area lowered by one unit of its last digit
  BcdReal area;       // the Area
  uint32_t differs;   // 1 when the two answers differ and the values above are valid
};
extern DistInvRecheck dist_inv_recheck;

// A discrete search: *out = the smallest x with P(X <= x) >= *area for the
// distribution that ctx describes; 0 or an error code.
using DistInvSearch = uint16_t (*)(const BcdWork* area, const void* ctx, BcdWork* out);

// Runs the search for the Area into *result, clears differs, and returns a
// failing search's code; then searches again for the lowered Area and, when
// that succeeds with another answer, fills the record. 0 then.
uint16_t dist_inv_with_recheck(const BcdWork* area, DistInvSearch search, const void* ctx, BcdWork* result);
