// Matrix products and the list and matrix commands of the calculation
// functions that the typed entries call.
#pragma once
#include <cstdint>

#include "firmware/number/value/calc_value.h"

// Entry (i, j) of a x b: the sum of val_mul products added with val_add.
void val_mat_entry(const CalcValue* a, const uint8_t* pa, const CalcValue* b, const uint8_t* pb, uint32_t i,
                   uint32_t j, int mode, CalcValue* sum);

// The commands (value, result): the operand is consumed when it is the
// result record.
CalcValue* mat_inverse(const CalcValue* a, CalcValue* r);
CalcValue* mat_det(const CalcValue* a, CalcValue* r);
CalcValue* mat_transpose(const CalcValue* a, CalcValue* r);
CalcValue* mat_ref(const CalcValue* a, CalcValue* r);
CalcValue* mat_rref(const CalcValue* a, CalcValue* r);
CalcValue* list_sum(const CalcValue* a, CalcValue* r);
CalcValue* list_prod(const CalcValue* a, CalcValue* r);
CalcValue* list_cuml(const CalcValue* a, CalcValue* r);
CalcValue* list_percent(const CalcValue* a, CalcValue* r);
