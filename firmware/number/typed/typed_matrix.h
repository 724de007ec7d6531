// Matrix products and powers, shared by the arithmetic family.
#pragma once
#include <cstdint>

#include "firmware/number/value/calc_value.h"

// Entry (i, j) of a x b: the sum of val_mul products added with val_add.
void val_mat_entry(const CalcValue* a, const uint8_t* pa, const CalcValue* b, const uint8_t* pb, uint32_t i,
                   uint32_t j, int mode, CalcValue* sum);
// The matrix inverse of the calculation functions.
CalcValue* mat_inverse(const CalcValue* a, CalcValue* r);
