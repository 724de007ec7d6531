#pragma once
// The ways into the evaluator from outside it: a complete expression
// (expr_evaluate), a command-line or drawing argument list, a statement
// parameter, and a nested argument inside a running evaluation. Each entry
// arms the AC/ON break: the host's key path sets g_break_request (and
// g_key_number 16) while g_breaks_armed bit 0 is set; the evaluator only
// reads them. Results: 1 success, 0 failure with {0xF0, code} in the value.
#include <cstdint>

#include "firmware/calc/value_release.h"
#include "firmware/expr/core/expr_core.h"
#include "firmware/number/value/calc_value.h"

// Bits of SETUP_EVAL_FLAGS the entries and the command line set.
constexpr uint8_t kEvalInFunctionRef = 0x01;
constexpr uint8_t kEvalRelationsEnd = 0x02;
constexpr uint8_t kEvalCommandLine = 0x08;

// The cursor at which the first stored-function reference of an evaluation
// was entered; set with SETUP 59 bit 0 by the function-reference worker.
extern TokCursor eval_saved_cursor;

// Arms the break: when g_breaks_armed is 0 it becomes 1 and a pending
// request and the last key are cleared.
void expr_arm_breaks();

// Modes of expr_evaluate.
enum ExprEvalMode { EXPR_MODE_SCALAR = 2, EXPR_MODE_REAL_STORE = 3, EXPR_MODE_ANY = 4 };
// The whole token string at the cursor: 1 when it was evaluated to its end
// (mode 3 also stores: an assignment, or Ans), 0 with the error in result.
int expr_evaluate(TokCursor* cursor, CalcValue* result, int mode);
// Flags as expr_eval_core's, plus EXPR_ARG_LIST: '(' stands on the operator stack first.
int expr_eval_arg_list(TokCursor* cursor, Token* token, CalcValue* result, int read_first, uint32_t flags);
// expr_eval_arg_list with every kind accepted and no marker.
int expr_eval_with_break(TokCursor* cursor, Token* token, CalcValue* result, int read_first);
// A nested argument on the caller's ParserState.
int expr_eval_arg(TokCursor* cursor, Token* token, ParserState* state, uint32_t flags, CalcValue* result);

// val_release, then the value becomes {0xF0, code}. Returns 0.
int expr_set_error(CalcValue* value, uint8_t code);
// Mode 3's Ans store: a real scalar into the Ans letter unless it is an error.
void expr_store_result(const CalcValue* value);
