// What the list and matrix workers share: one
// literal element evaluated or stepped over, the stored-list lookup.
#include <cstring>
#include <vector>

#include "firmware/expr/lists/list_operands.h"
#include "firmware/expr/lists/notebook_list.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/sheet/lists/ledit_find_list.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kSelectionBit = 0x10;
constexpr uint8_t kEvalNotebookLine = 0x08;

bool opens(const Token* t) {
  int lo, hi;
  if (t->lead == 0x28 || t->lead == 0x7B || t->lead == 0x5B || t->lead == 0x84 || t->lead == 0xA4) return true;
  return tok_arg_count(t, &lo, &hi);
}
bool closes(const Token* t) {
  return t->lead == 0x29 || t->lead == 0x7D || t->lead == 0x5D || t->lead == 0x94 || t->lead == 0xB4;
}
}  // namespace

bool list_selection_active() { return g_setup_record[SETUP_EVAL_CONTEXT] & kSelectionBit; }

bool tok_is_list_ref(const Token* token) {
  return tok_is(token, 0x7F51) || (token->lead == 0x7F && token->second >= 0x6A && token->second <= 0x6F);
}

namespace {
// Bit 0 asks for the plain argument marker: operators pending outside the
// literal or call stay untouched when the argument ends.
int eval_with_marker(TokCursor* cursor, Token* token, ParserState* state, uint32_t kinds, CalcValue* out) {
  TupleValue v = {};
  const int r = expr_eval_core(cursor, token, &v, state, 1u | kinds);
  std::memcpy(out->b, v.b, sizeof out->b);
  if (!r && !val_is_error(out->b)) val_set_error(out->b, 2);
  return r ? 1 : 0;
}
}  // namespace

int expr_eval_element(TokCursor* cursor, Token* token, ParserState* state, bool complex, CalcValue* out) {
  return eval_with_marker(cursor, token, state, EXPR_KIND_SCALAR | (complex ? uint32_t{EXPR_KIND_COMPLEX} : 0u), out);
}

int expr_eval_call_arg(TokCursor* cursor, Token* token, ParserState* state, uint32_t kinds, CalcValue* out) {
  // The core leaves a ')' to the call only for the calls it knows; so the
  // argument's tokens up to the ',' or ')' that ends it are evaluated alone.
  const auto width = [](const Token* t) { return t->lead == 0 ? 0 : tok_is_lead_byte(t->lead) ? 2 : 1; };
  const uint8_t* begin = cursor->at - width(token);
  TokCursor end_cursor = *cursor;
  Token end_token = *token;
  expr_skip_element(&end_cursor, &end_token);
  const uint8_t* end = end_cursor.at - width(&end_token);
  std::vector<uint8_t> tokens(begin, end);
  tokens.push_back(0);
  TokCursor local = tok_cursor_n(tokens.data(), tokens.size());
  Token first = {1, 0, 0};
  tok_next(&local, &first);
  const int r = eval_with_marker(&local, &first, state, kinds, out);
  if (r && first.lead != 0) {  // the argument did not end where its tokens do
    val_free_temp(out);
    val_set_error(out->b, 2);
    return 0;
  }
  *cursor = end_cursor;
  *token = end_token;
  return r;
}

void expr_skip_element(TokCursor* cursor, Token* token) {
  int depth = 0;
  while (token->lead != 0) {
    if (depth == 0 && (tok_is_expr_end(token) || closes(token) || token->lead == 0x1C)) return;
    if (opens(token))
      ++depth;
    else if (closes(token))
      --depth;
    tok_next(cursor, token);
  }
}

int expr_find_list(uint8_t n, CalcValue* out) {
  if (n == 0 && (g_setup_record[SETUP_EVAL_FLAGS] & kEvalNotebookLine)) return notr_list0(out);
  if (ledit_find_list(0, n, out)) return 1;
  std::memset(out->b, 0, sizeof out->b);
  val_set_error(out->b, ERR_NO_DATA);
  return 0;
}

int val_list_get_element(const CalcValue* list, uint32_t n, CalcValue* out) {
  if (n < 1 || n > val_count(list)) return 0;
  const uint8_t* block = val_block(list);
  if (!block) return 0;
  val_elem_get(list, block, n - 1, out);
  return 1;
}
