#pragma once
// The Z and t tests on their records (records/test_records.h): each reads
// its inputs, writes its results (stored, then tidied; the formulas go on
// with the unrounded values) and returns 0 or an error code. data 0 takes
// the typed statistics (Variable), anything else reads the lists (List).
// The callers clear the exact-form setting around the call.
#include <cstdint>

#include "firmware/statcalc/tests/records/test_records.h"

uint16_t test_one_sample_z(OneSampleZRecord* record, int data);
uint16_t test_two_sample_z(int data, TwoSampleZRecord* record);
uint16_t test_one_prop_z(OnePropZRecord* record);
uint16_t test_two_prop_z(TwoPropZRecord* record);
uint16_t test_one_sample_t(OneSampleTRecord* record, int data);
uint16_t test_two_sample_t(TwoSampleTRecord* record, int data);
