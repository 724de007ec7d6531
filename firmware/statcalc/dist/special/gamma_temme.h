// The regularised incomplete gamma functions for large a by their uniform
// expansion about x = a, whose cost does not grow with a: the series and the
// continued fraction need about 25 sqrt(a) steps where x is near a.
// Firmware thread only.
#pragma once
#include "firmware/number/kernel/bcd_records.h"

// The a from which gamma_inc_temme is used: there six terms of the expansion
// hold 23 digits, and a tail outside its range of eta lies below e^-1250.
const BcdExt& gamma_temme_from();
// P(a, x) and Q(a, x) for a >= gamma_temme_from() and x > 0, the smaller of
// the two to 1E-20 relative and the other as 1 less it. Where eta^2/2 =
// x/a - 1 - ln(x/a) exceeds 1/8 (the smaller tail below e^-1250), that tail
// is 0.
void gamma_inc_temme(const BcdExt& a, const BcdExt& x, BcdExt* p, BcdExt* q);
