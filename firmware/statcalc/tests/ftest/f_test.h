#pragma once
// The 2-Sample F test on its record (records/test_records.h): F = (sx1 ÷
// sx2)² tested with the F distribution of (n1 - 1, n2 - 1) degrees of
// freedom. data 0 takes the typed statistics, anything else reads the lists.
// Returns 0 or an error code; the callers clear the exact-form setting.
#include <cstdint>

#include "firmware/statcalc/tests/records/test_records.h"

uint16_t test_two_sample_f(TwoSampleFRecord* record, int data);
