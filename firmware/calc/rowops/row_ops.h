#pragma once
// The four elementary row operations on a matrix item: every new element is
// computed first, so that one that cannot be computed leaves the matrix as
// it was; the matrix editor's ROW-OP form and the row statements of
// calculation lines run them. Results are 0 or an error code. Rows are from 1.
#include <cstdint>

#include "firmware/number/value/calc_value.h"

enum RowOpCode : int { ROWOP_SWAP = 11, ROWOP_MUL = 12, ROWOP_MUL_ADD = 13, ROWOP_ADD = 14 };

// The matrix an operation works on: its code, the matrix flag (0 a vector)
// and its dimensions.
struct RowOpTarget {
  uint8_t code;
  int matrix;
  uint32_t rows, columns;
};

// 0 when every new element of the operation (12: k a(m,c); 13: k a(m,c) +
// a(n,c); 14: a(m,c) + a(n,c)) can be computed, else the first failure's code.
int medit_row_op_check(const RowOpTarget& t, int op, const CalcValue* k, uint32_t m, uint32_t n);
// Computes, trims and stores the new row (row m for 12, row n for 13 and 14):
// 0, or 4 when an element cannot be stored.
int medit_row_op_apply(const RowOpTarget& t, int op, const CalcValue* k, uint32_t m, uint32_t n);
// Rows m and n exchanged element by element: 0, or 4.
int medit_swap_rows(const RowOpTarget& t, uint32_t m, uint32_t n);

// The statements: 77 no such matrix, 16 a row outside 1..rows, an element's
// error code, 4 a failed store, else 0. `byte` names the matrix: 'A'-'Z'
// matrices 1-26, 0x90 the matrix of that byte's code, any other the answer
// matrix.
uint8_t medit_matrix_code(uint8_t byte);
int medit_stmt_row_mul(uint8_t byte, const CalcValue* k, uint32_t m);
int medit_stmt_row_mul_add(uint8_t byte, const CalcValue* k, uint32_t m, uint32_t n);
int medit_stmt_row_add(uint8_t byte, uint32_t n, uint32_t m);  // row n receives the sum
int medit_stmt_row_swap(uint8_t byte, uint32_t m, uint32_t n);
// The same by matrix code, as the calculation lines' executor names it.
int medit_code_row_mul(uint8_t code, const CalcValue* k, uint32_t m);
int medit_code_row_mul_add(uint8_t code, const CalcValue* k, uint32_t m, uint32_t n);
int medit_code_row_add(uint8_t code, uint32_t m, uint32_t n);  // row n receives the sum
int medit_code_row_swap(uint8_t code, uint32_t m, uint32_t n);
