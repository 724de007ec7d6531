#pragma once
// Where a statistics command leaves its results besides the result record:
// one value in Ans, several in "0LIST0", the lists the Save Res row names,
// the ANOVA table in the answer matrix and the residuals of LinearReg
// tTest. Every routine answers 0 or an error code it has already reported
// (error box; 95 through the examination guard), and a failing one leaves
// no half-written results: "STATV0"/"STATV1" and "0LIST0" are deleted.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/dist/dist_params.h"
#include "registry/error_codes.h"

constexpr uint16_t kStatStoreMemory = ERR_MEMORY;
constexpr uint16_t kStatStoreBadList = 23;  // Save Res 27-100

// The code of the first error value among count values, else 0.
uint16_t stat_error_scan(const BcdReal* values, int count);

// A TEST, INTR or single-value DIST result: with to_answer, one value into
// Ans or several into "0LIST0"; then all into list n (0: none).
uint16_t stat_store_results(int to_answer, const BcdReal values[], int32_t n, int count);
// The several values of Normal C.D, Student-t C.D and Inverse Normal on
// Variable data: the first into Ans, all into list n.
uint16_t stat_store_result_values(const BcdReal values[], int count, int32_t n);
// A DIST result on List data: "0LIST0" checked for error elements, then
// copied with its companion into list n (0: only the check).
uint16_t stat_save_result_list(int32_t n);
// The k result lists of Normal C.D, Student-t C.D or Inverse Normal on List
// data into lists n .. n+k-1.
uint16_t stat_save_result_lists(int32_t n, const ResultList lists[], int k);

// The ANOVA table: `table` holds five values (df, SS, MS, F, p) a row for
// the rows A, B, AB and ERR that the analysis has (A and ERR for one
// factor; without AB when `interaction` is 0). Into the answer matrix, and
// its five columns into lists n .. n+4.
uint16_t stat_store_anova(const BcdReal* table, int factors, int interaction, int32_t n);
// The rows of the ANOVA table for the factors and the interaction flag.
int stat_anova_rows(int factors, int interaction);

// 1 when main memory has room for the lists LinearReg tTest writes for
// `points` points with Save Res list n2, else 0.
int stat_resid_room(uint32_t points, int32_t n2);
// The residuals y - (a + b·x) into the residual list of SETUP byte 45 (none
// when it is 0). 0, or 4 with the residual list deleted.
uint16_t stat_store_residuals(int32_t xlist, int32_t ylist, const BcdReal* a, const BcdReal* b, uint32_t points);

// Fills list n with count values: the user's list is kept when sizing is
// refused, deleted when left half written. 0, 23 or 4; nothing reported.
uint16_t stat_fill_list(int32_t n, const BcdReal* values, uint32_t count);
// The bytes a new list of count reals takes in main memory.
uint32_t stat_new_list_bytes(uint32_t count);
// Reports code, deletes the result record and "0LIST0"; returns code.
uint16_t stat_store_fail(uint16_t code);
