// Internal to the decimal kernel: the fast paths of + - x for the common
// operands. Each returns false, touching nothing, when its operands are not
// ones it takes; otherwise it leaves in a exactly what the general path
// (the accumulator loops) would.
#pragma once
#include "firmware/number/kernel/bcd_records.h"

// Two plain normalised numbers (tag 0, D1 nonzero, digits 0-9) with
// exponents within 970: the sum on the packed digits. b may be a.
bool bcd_add_fast(BcdExt* a, const BcdExt* b, bool cancel);
// Two plain normalised numbers of at most 15 digits with exponents within
// 490: the product in 64-bit limbs. b may be a.
bool bcd_mul_fast15(BcdExt* a, const BcdExt* b);
