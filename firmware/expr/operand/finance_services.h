#pragma once
// The financial commands are computed by the Finance module, which stands
// above the evaluator: it installs its command entry at start-up.
#include "firmware/expr/core/expr_core.h"
#include "firmware/expr/token/token.h"
#include "firmware/number/tuple/tuple_value.h"

using ExprFinanceCommand = int (*)(TupleValue* value, TokCursor* text, Token* token, ParserState* state);
void expr_install_finance_command(ExprFinanceCommand command);

// The real at place `slot` (n, I%, PV, PMT, FV, P/Y, C/Y are 0-6) of a
// current "fina_mem", into 12 bytes; false when the item is missing or stale.
using ExprFinanceReal = bool (*)(int slot, uint8_t real[12]);
void expr_install_finance_real(ExprFinanceReal read);
// false when no reader is installed.
bool expr_finance_real(int slot, uint8_t real[12]);
