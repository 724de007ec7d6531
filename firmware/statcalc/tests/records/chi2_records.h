#pragma once
// The records of the chi-square tests, byte for byte as the Z and t tests'
// (test_records.h): the outputs overlay the inputs of the value forms.
#include <cstddef>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/dist/dist_params.h"

// Independence on an observed matrix: the matrix by code (1-26 Mat A to
// Mat Z; matrix-code form) or as a 12-byte matrix value at 8 (value form).
struct Chi2TwoWayRecord {
  DistWord setup19, matrix;
  BcdReal chi2;  // in: the matrix value (value form); out: chi-square
  BcdReal p, df;
};

// Goodness of fit: the observed and expected lists by number (list-number
// form) or as list values at 24 and 36 (value form).
struct Chi2GofRecord {
  DistWord setup19, observed, expected;
  BcdReal df;
  BcdReal chi2;  // in: the observed list value; out: chi-square
  BcdReal p;     // in: the expected list value; out: p
  BcdReal df_out;
};

static_assert(offsetof(Chi2TwoWayRecord, chi2) == 8 && offsetof(Chi2TwoWayRecord, df) == 32 &&
              sizeof(Chi2TwoWayRecord) == 44);
static_assert(offsetof(Chi2GofRecord, df) == 12 && offsetof(Chi2GofRecord, chi2) == 24 &&
              offsetof(Chi2GofRecord, df_out) == 48 && sizeof(Chi2GofRecord) == 60);
