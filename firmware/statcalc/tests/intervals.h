#pragma once
// The six confidence intervals on their records (records/interval_records.h):
// each checks its inputs, finds the critical value, writes Lower and Upper
// (and the statistics it found or derived), each stored then tidied, and
// returns 0 or an error code. data 0 takes the typed statistics (Variable),
// anything else reads the lists. Bounds that would pass 9.99E99 are
// reported as ±9.99E99 where a margin, not the data, is too large. The
// callers clear the exact-form setting around the call.
#include <cstdint>

#include "firmware/statcalc/tests/records/interval_records.h"

uint16_t ci_one_sample_z(OneSampleZInterval* record, int data);
uint16_t ci_two_sample_z(TwoSampleZInterval* record, int data);
uint16_t ci_one_prop_z(OnePropZInterval* record);
uint16_t ci_two_prop_z(TwoPropZInterval* record);
uint16_t ci_one_sample_t(OneSampleTInterval* record, int data);
uint16_t ci_two_sample_t(TwoSampleTInterval* record, int data);
