// The call of Solve( that its command makes, shared by the probe and the tests.
#include "firmware/expr/solvers/solve/solve.h"
#include "firmware/storage/letters/letters.h"
#include "tools/orvantis-probe/probe_calc_solve.h"

int calc_solve_tokens(const std::vector<uint8_t>& tokens, const CalcValue& n, const CalcValue& a, const CalcValue& b,
                      CalcValue* result) {
  var_set_letter(0x58, n.b);  // X
  ParserState state;
  expr_state_init(&state);
  TokCursor cursor = tok_cursor_n(tokens.data(), tokens.size());
  Token token = {1, 0, 0};
  tok_next(&cursor, &token);
  *result = {};
  return solve_equation(&a, &b, result, &cursor, &token, &state);
}
