// A polynomial fit's own curve: the centre x̄ of its x and the 23-digit
// coefficients of y = q[0] + q[1] (x - x̄) + ... + q[d] (x - x̄)^d, noted by
// the fit for the graph's curve and trace. The stored coefficients of the
// powers of x, evaluated at a year or at x near 1E6, cancel terms of 1E14 to
// a value of 10 and lose every digit of the curve.
#pragma once
#include "firmware/number/kernel/bcd_records.h"

struct RegCentred {
  int degree;
  BcdExt centre;
  BcdExt q[5];
};

// Forgets the form of an earlier fit (before a worker runs).
void reg_centred_clear();
// The worker's form, at the end of a successful polynomial fit.
void reg_centred_note(const RegCentred& form);
// True with the form noted since the last clear.
bool reg_centred_noted(RegCentred* form);
