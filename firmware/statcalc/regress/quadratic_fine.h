// The least-squares quadratic on the kernel's 23-digit form: x centred on
// its mean and scaled to -1..1, y centred, the normal equations of the
// centred data solved by elimination with partial pivoting and the
// coefficients shifted back before the one rounding. The power sums of the
// raw data lost up to 8 digits of c where x lay far from 0.
#pragma once
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/regress/reg_shared.h"

// out[0..2] = a, b, c of y = a x^2 + b x + c over the points of x and y with
// their frequencies (freq may be null; count = the sum of the frequencies,
// at least three of them positive, x not all equal). 0; 69 when the points
// fix no single parabola; 1 for the break key.
uint16_t reg_quadratic_fine(const ListRef* x, const ListRef* y, const ListRef* freq, const BcdReal& count,
                            BcdReal out[3]);
