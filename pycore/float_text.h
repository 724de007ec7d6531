// Exact decimal text of doubles: the digits of a double's exact binary value,
// rounded half to even, as the e, f, g and % formats and round() need.
#pragma once
#include "pycore/runtime.h"

namespace pyc {

// value = 0.d[0]d[1]...d[n-1] x 10^exp; n = 0 for zero. No trailing zeros.
struct FloatDigits {
  char d[800];
  int n;
  int exp;
};

// The exact digits of |a| (a finite).
void float_digits(double a, FloatDigits* out);
// Keeps the first `keep` digits, rounding half to even on the exact value.
void float_digits_round(FloatDigits* f, int keep);

// Appends |d| in the style of a format type: 'e', 'f', 'g', or 'r' (no type
// with a precision: like 'g' but integral values keep ".0"); inf and nan as
// words. prec < 0 means the default (6). Upper case when `upper`.
bool float_text(StrBuf* sb, double d, char type, int prec, bool alt, bool upper);

// round(x, ndigits) on the exact value.
double float_round(double x, int64_t ndigits);

}  // namespace pyc
