#pragma once
// Workers of this folder that other operand workers call, and the services
// the system-variable workers read through.
#include <cstdint>

#include "firmware/expr/core/expr_core.h"

// A worker's failure: the error value {0xF0, code} as an ordinary value. Returns 0.
inline int expr_worker_fail(TupleValue* value, uint8_t code) {
  val_set_error(value->b, code);
  value->b[kTupleCountByte] = 0;
  return 0;
}

// A letter variable with the Base-N checks (the list and calculus workers' letter read).
int expr_letter_checked(TupleValue* value, uint8_t token);
// A cell reference of the open sheet at a letter (token) followed by a digit
// or '$': 1 or 0 as a worker, or -1 when no row digit follows and the
// letter is a plain variable (token and cursor as they were).
int expr_sheet_cell(TupleValue* value, TokCursor* cursor, Token* token, ParserState* state);
