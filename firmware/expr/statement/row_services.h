#pragma once
// The matrix editor's row routines the row-operation statements run, as
// hooks the install list fills (empty until then: the statements answer
// 77). Each returns 0 or an error code; rows are from 1; code is the matrix
// code (0 Mat Ans).
#include <cstdint>

#include "firmware/number/value/calc_value.h"

struct MatRowServices {
  // *Row: row r times k.
  int (*scale)(uint8_t code, const CalcValue* k, uint32_t r);
  // *Row+: k times row r1 added to row r2.
  int (*scale_add)(uint8_t code, const CalcValue* k, uint32_t r1, uint32_t r2);
  // Row+: row r1 added to row r2.
  int (*add)(uint8_t code, uint32_t r1, uint32_t r2);
  // Swap: rows r1 and r2 exchanged.
  int (*swap)(uint8_t code, uint32_t r1, uint32_t r2);
};
extern MatRowServices g_mat_rows;
