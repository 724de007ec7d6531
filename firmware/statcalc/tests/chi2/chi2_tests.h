#pragma once
// The chi-square tests on their records (records/chi2_records.h): each
// returns 0 or an error code, polls the break key (busy indicator) once per
// element, and leaves its table in main memory: the expected matrix in
// "MAT_ANS", the contributions (O - E)^2 / E in "0LIST0". The callers clear
// the exact-form setting around the call.
#include <cstdint>

#include "firmware/statcalc/tests/records/chi2_records.h"

// form 0: the observed matrix by its code; 1: a matrix value at 8.
uint16_t test_chi2_two_way(int form, Chi2TwoWayRecord* record);
// form 0: the lists by number; 1: list values at 24 and 36. A failure of the
// value form deletes "0LIST0"; the list-number form leaves the contributions
// written so far.
uint16_t test_chi2_gof(Chi2GofRecord* record, int form);
