#pragma once
// Statement lines (the row operations, Fill( and, in program lines, SortA(
// and SortD(), the simplify tail of a line, and the fetch of a stored
// matrix or vector as a value.
#include <cstdint>

#include "firmware/expr/token/token.h"
#include "firmware/number/value/calc_value.h"

// What a statement changed: 0 a list, 1 a matrix, 2 a vector; and its number or code.
enum StatementResult : uint32_t { STMT_LIST = 0, STMT_MATRIX = 1, STMT_VECTOR = 2 };

// Runs the statement whose token is in `token`: 1, or 0 with the error in value.
int cmd_execute_statement(TokCursor* cursor, Token* token, CalcValue* value, uint32_t* result_kind,
                          uint32_t* target_number);
// SortA( / SortD( (token on it): List n, List1-List6 or a named list, one
// or more, each once (87); the first is the key and every list must exist
// (77) with its length (9). 1 sorted, target_number the key's list; 0 with
// the error (the sort's own: 1 break, 3, 4) in value.
int cmd_sort_lists(TokCursor* cursor, Token* token, CalcValue* value, uint32_t* target_number);
// The simplify tail 0x7F9C after the value (token on it): 1, or 0 with the error.
int cmd_simplify(TokCursor* cursor, Token* token, CalcValue* value);

// "MAT_"/"VCT_" plus the code's name as a matrix value pointing into main
// memory (the item becomes current): 1, or 0 with 16 (code 100 or more) or 77 (missing).
int expr_fetch_variable_item(int is_matrix, uint8_t code, CalcValue* out);
// Ans (0xC0) in a command line is the notebook's Ans matrix or vector;
// anything else expr_fetch_variable_item.
int expr_fetch_matrix(uint8_t token, uint8_t code, CalcValue* out);
int expr_fetch_vector(uint8_t token, uint8_t code, CalcValue* out);
int expr_fetch_matrix_or_vector(uint8_t token, uint8_t code, int is_matrix, CalcValue* out);
// A copy of a stored list, matrix or vector in a fresh work block: 1, or 0 with error 4.
int expr_copy_to_work_block(CalcValue* value);
