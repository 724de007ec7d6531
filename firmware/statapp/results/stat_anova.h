#pragma once
// The ANOVA table screen of the one- and two-factor analyses of variance.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

constexpr int kStatAnovaColumns = 5;  // df, ss, ms, F, P
// The row heads' messages for the rows the analysis has (A and ERR; A, B
// and ERR; or A, B, AB and ERR).
void stat_anova_row_labels(int factors, int interaction, int32_t out[4]);
// `table` holds five values a row in the order of the heads; the screen's
// answer as the other result screens give it.
int stat_show_anova(int factors, int interaction, const BcdReal* table);
// The drawing step of that screen for a computed record, without keys: the
// table of a one-factor (AnovaOneWayRecord) or two-factor
// (AnovaTwoWayRecord) analysis as the screen first shows it.
void stat_anova_table(const void* record);
void stat_anova2_table(const void* record);
