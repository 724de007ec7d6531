// What the 23-digit fits share: stored reals to the kernel's long form and
// back (one rounding), and a small linear system solved by elimination
// with partial pivoting.
#pragma once
#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/dist/special/fine_ops.h"

namespace fine {

BcdExt of_real(const BcdReal& r);
// Rounded to the stored form; an error value 3 when v is not finite.
BcdReal to_real(const BcdExt& v);

// m z = r for n unknowns (n at most 5, m row by row), m and r overwritten:
// false when a pivot is zero or not finite.
bool solve_small(int n, BcdExt* m, BcdExt* r, BcdExt* z);

}  // namespace fine
