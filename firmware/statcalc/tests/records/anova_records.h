#pragma once
// The records of the analysis of variance, byte for byte as the other tests'
// (test_records.h): the lists by number, or as list values in the value form,
// where the results overlay them.
#include <cstddef>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/dist/dist_params.h"

// One row of the table: degrees of freedom, sum of squares, mean square, and
// for the factor rows F and p.
struct AnovaRow {
  BcdReal df, ss, ms;
};
struct AnovaFactorRow {
  BcdReal df, ss, ms, f, p;
};

// One factor: the factor list value at 48 and the dependent list value at 60
// (value form), under the factor row's F and p.
struct AnovaOneWayRecord {
  DistWord setup19, factor, dependent;
  AnovaFactorRow a;
  AnovaRow error;
};

// Two factors: the dependent list value at 20, the factor A and B list values
// at 56 and 68 (value form). flag: 1 when every cell holds one observation
// (no interaction row; the error row is then the interaction's).
struct AnovaTwoWayRecord {
  DistWord setup19, factor_a, factor_b, dependent;
  DistWord flag;
  AnovaFactorRow a, b, ab;
  AnovaRow error;
};

static_assert(offsetof(AnovaOneWayRecord, a.f) == 48 && offsetof(AnovaOneWayRecord, a.p) == 60 &&
              offsetof(AnovaOneWayRecord, error) == 72 && sizeof(AnovaOneWayRecord) == 108);
static_assert(offsetof(AnovaTwoWayRecord, flag) == 16 && offsetof(AnovaTwoWayRecord, a) == 20 &&
              offsetof(AnovaTwoWayRecord, a.f) == 56 && offsetof(AnovaTwoWayRecord, b) == 80 &&
              offsetof(AnovaTwoWayRecord, ab) == 140 && offsetof(AnovaTwoWayRecord, error) == 200 &&
              sizeof(AnovaTwoWayRecord) == 236);
