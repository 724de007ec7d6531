// The shared frame of the expression-taking operand workers.
#include "firmware/expr/calculus/calculus_frame.h"

#include <cstring>

#include "firmware/expr/argcheck/argcheck.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/text/num_text.h"
#include "firmware/storage/letters/letters.h"

namespace {}  // namespace

// Only looks at the next byte; the cursor does not move, so the caller can still choose between
// the two ways of reading the arguments.
bool calculus_template_follows(const TokCursor* cursor) {
  return *cursor->at == kTokBoxOpen && g_setup_record[SETUP_BASE_MODE] == 0;
}

int calculus_next_arg(TokCursor* cursor, Token* token, ParserState* state, uint32_t flags, CalcValue* out) {
  tok_next(cursor, token);
  return expr_eval_arg(cursor, token, state, flags, out);
}

// The cursor comes by value, so reading the first token here does not move the parser, which is
// already behind the arguments when this is called.
CalcExpr calculus_expr_at(TokCursor start, ParserState* state) {
  Token first = {1, 0, 0};  // non-empty, so that the read happens
  tok_next(&start, &first);
  return CalcExpr{start.start, start.at, tok_code(&first), state, start.end};
}

void calculus_close(TokCursor* cursor, Token* token) {
  if (token->lead == ')' || token->lead == kTokBoxClose) tok_next(cursor, token);
}

bool calculus_is_variable(const Token* token) {
  const uint8_t t = token->lead;
  return (t >= 'A' && t <= 'Z') || t == 0x90 || t == 0xCD || t == 0xCE;
}

SavedLetterX::SavedLetterX() { var_get_letter_raw(kTokLetterX, saved_); }
// Runs at the end of the enclosing block, so the caller's braces decide when X returns.
SavedLetterX::~SavedLetterX() {
  if (!val_is_error(saved_)) var_store_letter(kTokLetterX, saved_);
}

int expr_check_template_expr(TokCursor* cursor, Token* token, int kind) {
  if (kind != 0 && kind != 1) return 2;
  // Must be noted now, since the next read overwrites the function token.
  const bool derivative = tok_is(token, 0x7F26) || tok_is(token, 0x7F27);
  tok_next(cursor, token);  // the box opener
  tok_next(cursor, token);
  int depth = 0;
  // The expression is only checked and stepped over; it is evaluated later, from the position the
  // caller saved.
  if (const uint8_t code =
          expr_parse_call_args(token, cursor, kind ? ARGCHECK_INTEGRAND : ARGCHECK_GENERAL, 1, 0, &depth))
    return code;
  if (token->lead == ',' || tok_is_expr_end(token)) return 0;
  // A ')' is accepted only behind a derivative; the integral gets error 2 for it.
  return derivative && token->lead == ')' ? 0 : 2;
}
