// The value text of bcdtool for exact forms and plain values, read and written:
//   plain: an integer below 10^15 as its digits (-7), else the significant
//          digits as D.DDD, E and the exponent (5E-1); zero 0
//   fraction form [-][W_]N/D as stored (5/6, -1_1/4, 2/4)
//   pi form [-]P and its coefficient (P1, P1/6, P1_1/2)
//   surd form S[c0,r0,d0;c1,r1,d1], coefficients signed
//   ERRn, UNDEF, TRUE, FALSE, +INF, -INF
// Input also takes x: and the 24 hex digits of the record bytes.
#pragma once
#include <string>

#include "firmware/number/kernel/bcd_records.h"

// Literals are packed by the exact-form builders (a surd keeps nothing
// unreduced). False for text that is none of the forms.
bool bcdtool_parse_value(const std::string& s, BcdWork* out);
std::string bcdtool_value_text(const BcdWork* x);
