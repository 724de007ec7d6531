#include "tools/orvantis-probe/probe_calc_lines.h"

#include <vector>

#include "firmware/expr/core/expr_core.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/typed/typed.h"
#include "host/core/key_queue.h"
#include "tools/orvantis-probe/expr_driver.h"

bool probe_calc_line(const std::string& line, bool exact, std::string* text) {
  std::vector<uint8_t> tokens;
  if (!expr_line_tokens(line, false, &tokens)) return false;
  g_break_request = 0;
  ParserState state;
  expr_state_init(&state);
  TokCursor cursor = tok_cursor(tokens.data());
  Token token = {1, 0, 0};
  tok_next(&cursor, &token);
  TupleValue value = {};
  const int ret = expr_eval_core(&cursor, &token, &value, &state, kExprAnyKind);
  if (ret && !exact) ev_to_plain(&value, &value);
  *text = expr_value_text(&value);
  // main memory keeps what the line stored; the value itself is done with
  if (ret && value.b[kTupleCountByte] == 0) val_free_temp(tuple_calc(&value));
  return true;
}
