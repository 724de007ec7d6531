// The least-squares polynomials of degree 1 to 4 on the kernel's 23-digit
// form: x centred on its mean and scaled to -1..1, y centred, the normal
// equations of the centred data solved by elimination with partial pivoting
// and the coefficients shifted back once, before the one rounding. Power
// sums of the raw data lost every digit of a quartic on years or on x near
// 1E6.
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/regress/reg_shared.h"

// out[0..degree] = the coefficients of y = out[0] x^degree + ... + out[degree]
// over the points of x and y with their frequencies (freq may be null;
// count = the sum of the frequencies, more than `degree` of them positive,
// x not all equal). 0; 69 when at most `degree` distinct x carry a positive
// frequency (the points fix no single curve); 1 for the break key. The
// fit's residual sum of squares is noted for the fit measures (fit_sse.h).
uint16_t reg_polynomial_fine(const ListRef* x, const ListRef* y, const ListRef* freq, const BcdReal& count, int degree,
                             BcdReal* out);
