// STAND-IN for the letter-variable operands (letters, r, theta, Ans) until
// their workers exist: each reads its letter through var_get_letter. No
// spreadsheet cells and no base-mode checks. Delete this file then.
#include <cstring>

#include "expr_operand_workers.h"
#include "firmware/storage/letters/letters.h"

namespace {
int read_letter(TupleValue* value, uint8_t token) {
  uint8_t v[kLetterValueSize];
  var_get_letter(token == 0x90 ? 'X' : token, v);
  std::memcpy(value->b, v, kLetterValueSize);
  if (val_is_error(value->b)) {
    value->b[kTupleCountByte] = 0;
    return 0;
  }
  return 1;
}
}  // namespace

int expr_letter_or_cell(TupleValue* value, TokCursor* cursor, Token* token, ParserState*) {
  const int r = read_letter(value, token->lead);
  tok_next(cursor, token);
  return r;
}
int expr_r_var(TupleValue* value) { return read_letter(value, 0xCD); }
int expr_theta_var(TupleValue* value) { return read_letter(value, 0xCE); }
int expr_ans_var(TupleValue* value) { return read_letter(value, 0xC0); }
