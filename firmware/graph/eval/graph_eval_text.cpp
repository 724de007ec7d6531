// Token-string tests of the graph engine.
#include "firmware/expr/token/tok_cursor_stored.h"
#include "firmware/expr/token/token.h"
#include "firmware/graph/eval/graph_eval.h"

int graph_is_constant_expr(const uint8_t* text) {
  TokCursor c = tok_cursor_stored(text);
  Token t = {1, 0, 0};  // any lead but 0: the reader stops at 0
  for (tok_next(&c, &t); t.lead != 0; tok_next(&c, &t)) {
    const uint16_t code = tok_code(&t);
    const bool number = (code >= '0' && code <= '9') || code == '.' || code == 0x0F;
    const bool allowed = code == 0x87 || code == 0x89 || code == 0x99 || code == 0xA9 || code == 0xB9 || code == 0xBB;
    if (!number && !allowed) return 0;
  }
  return 1;
}

int graph_text_has_token(const uint8_t* text, uint16_t t1, uint16_t t2, uint16_t t3) {
  TokCursor c = tok_cursor_stored(text);
  Token t = {1, 0, 0};  // any lead but 0: the reader stops at 0
  for (tok_next(&c, &t); t.lead != 0; tok_next(&c, &t)) {
    const uint16_t code = tok_code(&t);
    if ((t1 && code == t1) || (t2 && code == t2) || (t3 && code == t3)) return 1;
  }
  return 0;
}
