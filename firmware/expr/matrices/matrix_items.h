#pragma once
// The stored matrices and vectors as values pointing at their elements in
// main memory (matrix code 1-26 for A-Z, 0 for Ans). 1 found; 0 with error
// 77 in out.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

int expr_fetch_variable_item(int is_matrix, uint8_t code, CalcValue* out);
int expr_fetch_matrix_or_vector(uint8_t token, uint8_t code, int is_matrix, CalcValue* out);
int expr_fetch_matrix(uint8_t token, uint8_t code, CalcValue* out);
