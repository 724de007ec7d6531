// Seq(: the list of an expression's values as its variable runs from start
// to end in steps of step.
#pragma once
#include <cstdint>

#include "firmware/calc/calc_expr.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// Element i is the expression at start + i x step (each product and sum
// rounded to its trailing digits, never a running sum). The variable (the X
// token 0x90 or a letter) keeps the last value stored into it. Errors in r:
// 67 a complex argument, 8 one that cannot be compared, 76 a direction that
// does not agree or a step of 0, 78 more than 999 elements, 4 no work block,
// 25 a complex element, 1 the break key, or the expression's own error; no
// work block is left behind then.
CalcValue* list_seq(CalcValue* r, const CalcExpr* expr, uint8_t var_token, const BcdReal* start, const BcdReal* end,
                    const BcdReal* step);
