#pragma once
// The two-way analysis of variance on its record (records/anova_records.h):
// Type III sums of squares of unbalanced data (every combination of levels
// present) from nested least-squares fits of effect-coded models
// (lsq/lsq_engine.h), and the fitted cell means of the ANOVA graph. Work
// storage: "STAT1"/"STAT2" the levels of A and B in ascending order,
// "STAT3"/"STAT4" each observation's A and B level, "STAT5" its dependent
// value (sorted by A level, then B level), "STAT6"/"STAT7" the engine's, and
// the work matrix "MAT_1" (n rows x a*b columns). Returns 0 or an error
// code; the callers clear the exact-form setting.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/statcalc/tests/records/anova_records.h"
#include "firmware/statcalc/tests/test_lists.h"

// form 0: the lists by number; 1: list values at 20 (dependent), 56 (A) and
// 68 (B). Every exit deletes "MAT_1" and "STAT1"-"STAT7".
uint16_t test_anova_two_way(AnovaTwoWayRecord* record, int form);
// The fitted mean of every cell into "MAT_ANS" (a rows x b columns), the
// level values left in "STAT1" and "STAT2" for the graph's labels; the other
// work items are deleted. One observation per cell: flag 1 and error 3.
uint16_t test_anova_cell_means(AnovaTwoWayRecord* record);

// Builds STAT1-STAT5 from the dependent and factor lists: 0 with n, a and b,
// STAT5 holding y - y1 and *offset y1 (the fits then keep the digits in
// which data such as 1000000.0011, 1000000.0013 differ), or an error code with the lists made so far deleted (77 no
// observation, 9 lists of other lengths or more than 999 elements or a missing combination, 79 a factor with one level
// or fewer observations than cells, 1 break, 4 a store failed, a reader's code).
uint16_t anova_two_way_prepare(const TestList& dependent, const TestList& factor_a, const TestList& factor_b,
                               uint32_t* n, uint32_t* a, uint32_t* b, BcdReal* offset);
// Stable bottom-up merge sort of 0-based observation indices by the values
// of a list: 0, 1 break, or a reader's code.
uint16_t anova_sort_by_list(const TestList& list, uint16_t* index, uint32_t n);
// The effect-code row (a*b entries, -1, 0 or 1) of an observation with A
// level i and B level j: intercept; interaction (B code outer, A code
// inner); A codes; B codes; the last level coded all -1.
void anova_effect_codes(uint32_t a, int8_t* row, uint32_t i, uint32_t j, uint32_t b);
// F and p of a row against the error row: both mean squares 0 give a p of
// error 3; F beyond 9.99E99 gives F 9.99E99 and p 0.
void anova_row_f_p(const BcdReal& ms, const BcdReal& df, const BcdReal& mse, const BcdReal& dfe, BcdReal* f,
                   BcdReal* p);
// The cell means from the coefficients in STAT7, fitted to y - offset, into
// "MAT_ANS": 0 or an error code (the answer matrix then deleted).
uint16_t anova_cell_means(uint32_t a, uint32_t b, const BcdReal& offset);
