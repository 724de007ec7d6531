#pragma once
// How an operand worker puts its answer into the tuple it was given: the
// whole tuple cleared (count byte 0), then the error or the value.
#include <cstdint>

#include "firmware/expr/core/expr_core.h"
#include "firmware/number/value/calc_value.h"

// The error value {0xF0, code} as the answer. Returns 0.
int expr_operand_error(TupleValue* value, uint8_t code);
// A failed argument or routine: its error value (or error 2 when it holds none). Returns 0.
int expr_operand_fail(TupleValue* value, const CalcValue* from);
// An ordinary value (a number, or a list or matrix the tuple then owns) as the answer. Returns 1.
int expr_operand_answer(TupleValue* value, const CalcValue* from);
