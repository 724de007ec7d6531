#pragma once
// The financial commands are computed by the Finance module, which stands
// above the evaluator: it installs its command entry at start-up.
#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/token/token.h"
#include "firmware/number/tuple/tuple_value.h"

using ExprFinanceCommand = int (*)(TupleValue* value, TokCursor* text, Token* token, ParserState* state);
void expr_install_finance_command(ExprFinanceCommand command);
