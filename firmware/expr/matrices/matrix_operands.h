#pragma once
// Matrix and vector operands: literals [[a,b][c,d]] and their template
// form, stored matrices and vectors (Mat A, Vct A, Mat A[r,c]), List->Mat(,
// Mat->List( and Augment(. Workers return 1 with the value, 0 with an error
// value {0xF0, code}; a matrix value owns its work block.
#include <cstdint>

#include "firmware/expr/core/expr_core.h"
#include "firmware/number/value/calc_value.h"

// Element (row, column), from 1, into out: 1; 0 when outside the matrix.
int val_matrix_get_element(const CalcValue* matrix, uint32_t row, uint32_t column, CalcValue* out);
// A matrix reference: kind 0x30 for parts 1, 0xB0 (complex) otherwise.
void val_make_matrix_ref(CalcValue* value, int parts, uint16_t rows, uint16_t columns, uint32_t handle);
// Two lists joined: 1 with the new list; 0 with error 78 (above 999
// elements) or 4. The operands stay the caller's.
int list_augment(const CalcValue* first, const CalcValue* second, CalcValue* out);

// The operand workers (operand table rows).
int expr_matrix_literal(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
int expr_matrix_operand(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
int expr_vector_operand(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
int expr_list_to_mat(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
int expr_mat_to_list(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
int expr_augment(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);

// The matrix code of a letter token A-Z (1-26, X also as 0x90) or Ans (0):
// 0-26, or -1 for any other token.
int mat_code_of(const Token* token);
