#pragma once
// What the assignment and the statements ask of the list operands.
#include <cstdint>

#include "firmware/expr/token/token.h"
#include "firmware/number/value/calc_value.h"

// The list number after List (token on List; step_first reads the token
// after it first): 0-26, the parser stepped past it, or the negated error
// code. A non-null name buffer lets a new list be named (8 bytes and 0);
// allow_name lets a string name a list.
int expr_fetch_list_operand(TokCursor* cursor, Token* token, int step_first, char* new_name, int allow_name);
// Element n (from 1) of a list value into out: 1, or 0 when n is above the count.
int val_list_get_element(const CalcValue* list, uint32_t n, CalcValue* out);
