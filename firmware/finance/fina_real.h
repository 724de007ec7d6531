#pragma once
// Arithmetic of the Finance calculations on stored reals: every step is a
// plain decimal operation of the number library (exact forms never arise),
// and every power of 1 + x is formed as 10^(e * log10(1 + x)).
// Firmware thread only.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/tolerance/num_tolerance.h"

BcdReal fina_add(const BcdReal& a, const BcdReal& b);
BcdReal fina_sub(const BcdReal& a, const BcdReal& b);
BcdReal fina_mul(const BcdReal& a, const BcdReal& b);
BcdReal fina_div(const BcdReal& a, const BcdReal& b);
// a^b by the number library's general power.
BcdReal fina_pow(const BcdReal& a, const BcdReal& b);
BcdReal fina_neg(const BcdReal& x);
BcdReal fina_abs(const BcdReal& x);
// log10(1 + x) (error 17 below -1).
BcdReal fina_log10_1p(const BcdReal& x);
// log10 x (an error value unless x > 0).
BcdReal fina_log10(const BcdReal& x);
BcdReal fina_int(int32_t n);
BcdReal fina_const(const char* text);
BcdReal fina_error(uint16_t code);

// The code of an error value, else 0.
uint16_t fina_error_code(const BcdReal& x);
// Zero and equality go by the number library's rule: exactly zero, or zero
// within ulps units of the fifteenth digit of the amounts a value came from
// (an error value is neither).
bool fina_is_zero(const BcdReal& x);
bool fina_near_zero(const BcdReal& x, const BcdReal& scale, uint32_t ulps);
// The sign nibble says negative (zero and error values do not).
bool fina_is_negative(const BcdReal& x);
bool fina_signs_differ(const BcdReal& a, const BcdReal& b);
// a <= b for two plain reals (false when either is an error).
bool fina_not_above(const BcdReal& a, const BcdReal& b);
// a = b for two plain reals (false when either is an error).
bool fina_equal(const BcdReal& a, const BcdReal& b);
// The integer part (Int).
BcdReal fina_int_part(const BcdReal& x);

// (1 + x)^e and (1 + x)^e - 1 through log10(1 + x), 10^z and 10^z - 1; any
// error on the way becomes error 69.
BcdReal fina_pow1p(const BcdReal& x, const BcdReal& e);
BcdReal fina_pow1p_minus_1(const BcdReal& x, const BcdReal& e);
// 10^z - 1 (errors as they come).
BcdReal fina_pow10_minus_1(const BcdReal& z);

// t[0] + t[1] + ... + t[5], added in that order (so the last digits follow
// the order of the terms); unused slots are zero.
BcdReal fina_sum6(const BcdReal t[6]);
// |t[0]| + ... + |t[5]|: the size whose rounding the sum carries.
BcdReal fina_sum6_size(const BcdReal t[6]);

// The integer value of x when it is one within int32 (false otherwise).
bool fina_to_int32(const BcdReal& x, int32_t* out);
