#pragma once
// The one-way analysis of variance on its record (records/anova_records.h):
// the levels of the factor list in the order of their first appearance, the
// between-level and within-level sums of squares of the dependent list, and
// F tested with the F distribution. The work lists "STAT1" (levels),
// "STAT2" (sums, then means) and "STAT3" (counts) never outlive the call.
// Every element polls the break key (busy indicator). Returns 0 or an error
// code; the callers clear the exact-form setting.
#include <cstdint>

#include "firmware/statcalc/tests/records/anova_records.h"

// form 0: the lists by number; 1: list values at 48 and 60.
uint16_t test_anova_one_way(AnovaOneWayRecord* record, int form);
