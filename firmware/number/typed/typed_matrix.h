// Matrix products: one entry of a product. The typed entries reach the
// calculation functions' list and matrix commands through the numbers'
// upper services (firmware/number/upper/num_upper_services.h).
#pragma once
#include <cstdint>

#include "firmware/number/value/calc_value.h"

// Entry (i, j) of a x b: the sum of val_mul products added with val_add.
void val_mat_entry(const CalcValue* a, const uint8_t* pa, const CalcValue* b, const uint8_t* pb, uint32_t i, uint32_t j,
                   int mode, CalcValue* sum);
