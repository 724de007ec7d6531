#pragma once
// The assignment arrow 0x0E of a calculation line: the value goes into the
// variable the tokens after the arrow name (letters and letter ranges,
// V-Window, zoom, Dyna, table, sequence and histogram settings, lists,
// matrices and vectors, their elements and dimensions). A refusal leaves
// every target as it was. Firmware thread only.
#include <cstdint>

#include "firmware/expr/token/token.h"
#include "firmware/number/value/calc_value.h"

// What an assignment stored into, for the caller that shows it.
enum AssignKind : uint32_t { ASSIGN_OTHER = 0, ASSIGN_LIST = 1, ASSIGN_MATRIX = 3, ASSIGN_VECTOR = 11 };
struct AssignTarget {
  uint32_t kind = ASSIGN_OTHER;  // untouched for a target that is no list, matrix or vector
  uint8_t number = 0;            // the list number, or the matrix or vector code
};

// On entry the token holds the arrow and the cursor stands behind it. 1 when
// the value was stored (the next token read); 0 or -1 (a refusal of the
// value's kind or shape) with the error in value. Callers treat any result
// but 1 as a failure.
int cmd_store_assignment(TokCursor* cursor, Token* token, CalcValue* value, AssignTarget* target);

// ---- helpers shared with the statements ----------------------------------------
// 'A'-'Z' or 0x90, and 0xCD r / 0xCE theta with allow_polar: 1; else error 2.
int cmd_check_letter(const Token* token, int allow_polar, CalcValue* value);
// ',' : 1; else 0, with error 2 in value when report is set.
int cmd_expect_comma(const Token* token, int report, CalcValue* value);
// kind 0: ']' or a statement end; 1: '['; 2: an optional ')'. 0 with error 2 on a mismatch.
int cmd_expect_close(const Token* token, int kind, CalcValue* value);
// A real integer from 1 to max into *out: 1; else 0 with the error in value.
int cmd_int_value(CalcValue* value, uint16_t max, uint16_t* out);
// A real scalar for a setting: exact forms to decimals; 0 with 62 for a list
// or matrix, 67 (complex_is_67) or 2 for a complex value.
int cmd_check_scalar_target(CalcValue* value, int complex_is_67);
// Evaluates an index expression from the next token: 1 with *out from 1 to max.
int cmd_eval_index(TokCursor* cursor, Token* token, CalcValue* value, uint16_t max, uint16_t* out);
// A list's name: 8 bytes and the terminator.
constexpr int kListNameBuffer = 9;
// The list after List1-List6 or List n (token holds the list token): 1 with *out; else 0.
// With new_name (9 bytes), a name that no list has takes the first free list
// and is copied there (empty otherwise); without it such a name is error 77.
int cmd_parse_list_ref(TokCursor* cursor, Token* token, CalcValue* value, uint8_t* out, char* new_name = nullptr);
// After a list or setting store: 0 clears the graph screen's state items, 1
// resets the graph mode when "GRPMODE" is set; both drop the statistics work lists.
void cmd_after_list_store(int flag);
// Stores a matrix value as Mat code (is_matrix) or Vct code: 1, or 0 with
// error 4 (no room: nothing changed) or 62 (a vector store of a true matrix).
int cmd_store_matrix_value(CalcValue* value, uint8_t code, int is_matrix);
