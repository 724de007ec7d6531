// The integer functions GCD(, LCM( and MOD_Exp( on working values, and the
// conversions between working values and unsigned 32-bit integers.
// The first operand is also the result; errors are written into it and
// returned. Error operands are passed on. Firmware thread only.
#pragma once
#include <cstdint>

#include "firmware/number/kernel/bcd_records.h"

// gcd(a, b) of integers below 10^10 in magnitude (else 16; not integers 64;
// a break 1); non-negative.
uint16_t num_gcd(BcdWork* a, const BcdWork* b);
// lcm(a, b) of non-negative integers (a negative operand 16); 0 when either
// is 0; 75 from 10^10 on.
uint16_t num_lcm(BcdWork* a, const BcdWork* b);
// base ^ exponent modulo modulus, one multiplication a round (exponent at
// most 10^6, every product below 10^10, else 16; a break 1).
uint16_t num_mod_exp(BcdWork* base, const BcdWork* exponent, const BcdWork* modulus);

// Int x into out for 0 <= x < 2^32; else 3 and out untouched (x stays).
uint16_t num_work_to_uint32(const BcdWork* x, uint32_t* out);
uint16_t num_work_from_uint32(BcdWork* value, uint32_t u);
