// Matrices built from lists and matrices side by side: List->Mat(,
// Augment( and Trn. Operands stay the caller's; the result is a new work
// block or an error value (an error operand is passed on).
#pragma once
#include "firmware/number/value/calc_value.h"

// One list as a column: count x 1 (9 for a count outside 1..999).
CalcValue* mat_from_list(CalcValue* r, const CalcValue* list);
// Two lists as columns: count x 2 (9 unless the counts are equal, 1..999).
CalcValue* mat_from_two_lists(CalcValue* r, const CalcValue* a, const CalcValue* b);
// A further list as the last column: 4 when the result would pass 65,519
// bytes (checked first), then 9 unless the count equals the rows.
CalcValue* mat_append_list_column(const CalcValue* m, const CalcValue* list, CalcValue* r);
// A's rows followed by B's: 9 unequal rows, 78 above 999 columns.
CalcValue* mat_augment(CalcValue* r, const CalcValue* a, const CalcValue* b);
// Trn (mat_transpose, declared with the typed commands in typed_matrix.h):
// 9 above 999 rows or columns, 4 above 65,535 bytes.
