// The constants of the normal distribution's routines, built once from
// decimal text into working values, and the input and result checks the
// three cores share.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

struct NormalConsts {
  BcdWork sqrt2;             // 1.41421356237310
  BcdWork sqrt_2pi;          // 2.50662827463100
  BcdWork two_over_sqrt_pi;  // 1.12837916709551
  BcdWork inv_sqrt_pi;       // 0.564189583547756
  BcdWork max, neg_max;      // +-9.99E99, the largest displayable numbers
  BcdWork half_max;          // 4.995E99
  BcdWork half, p07, one, two, four, sixteen, e50;
};
const NormalConsts& normal_consts();

// An input's own error code; 62 for one that is not a finite number.
uint16_t normal_input_code(const BcdWork* x);
// A written result tidied (last-digit rounding), then checked: an infinity
// becomes error 15 and any other non-number error 3 in place, and a positive
// value below 1E-99 becomes 0. Returns the check's code.
uint16_t normal_tidy(BcdWork* x);
// Sign tests and |a| >= b on working values.
bool normal_negative(const BcdWork* x);
bool normal_abs_at_least(const BcdWork* a, const BcdWork* b);
