// Operand checks of bcdtool: what each kernel function accepts.
#pragma once
#include "firmware/number/kernel/bcd_kernel.h"

// A finite number as the kernel's arithmetic takes it: tag 0, digits 0-9,
// the canonical zero or D1 nonzero with an exponent word of 0x0001-0x1999
// (0x5001-0x6999 negative).
bool bcdtool_is_number(const BcdExt* x);
bool bcdtool_is_number(const BcdWork* x);

bool bcdtool_is_zero(const BcdExt* x);
bool bcdtool_is_negative(const BcdExt* x);
bool bcdtool_is_integer(const BcdExt* x);
// |x| against a decimal constant written as text.
bool bcdtool_abs_below(const BcdExt* x, const char* limit);
bool bcdtool_abs_above(const BcdExt* x, const char* limit);
bool bcdtool_abs_equal(const BcdExt* x, const char* limit);
