#pragma once
// The financial commands of the expression language: the tokens 0xF9A0 to
// 0xF9BD with their own argument lists, each computing one real (Bond_PRC(
// a list of three). The evaluator's operand handler hands them here.
#include <cstdint>

#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/token/token.h"
#include "firmware/number/tuple/tuple_value.h"

constexpr uint8_t kEvalContextBits = 31;

// From the command token in `token` to the token after its closing bracket
// (or after its last argument when the bracket is missing): 1 with the
// result in `value`, or 0 with {0xF0, code} there. SETUP byte 98 is cleared
// meanwhile and always restored; "fina_mem" changes only after a successful
// compound-interest command outside every evaluation context.
int fina_command(TupleValue* value, TokCursor* text, Token* token, ParserState* state);
