#pragma once
// The matrix editor's row routines the row-operation statements run. Each
// returns 0 or an error code; rows are from 1.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

// *Row: row r of matrix code times k.
int mat_row_scale(uint8_t code, const CalcValue* k, uint32_t r);
// *Row+: k times row r1 added to row r2.
int mat_row_scale_add(uint8_t code, const CalcValue* k, uint32_t r1, uint32_t r2);
// Row+: row r1 added to row r2.
int mat_row_add(uint8_t code, uint32_t r1, uint32_t r2);
// Swap: rows r1 and r2 exchanged.
int mat_row_swap(uint8_t code, uint32_t r1, uint32_t r2);
