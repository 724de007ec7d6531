#pragma once
// Parsing an argument without evaluating it.
#include "firmware/expr/token/token.h"

// From the token in `token` (already read) to the token that ends the
// expression, left in `token` with the cursor behind it. 0, or error 2 for a
// runaway text.
int expr_parse_call_args(TokCursor* cursor, Token* token);
