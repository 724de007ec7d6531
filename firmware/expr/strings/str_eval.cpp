// The string evaluator's loop: items and the '+' joins between them.
#include <cstring>

#include "firmware/expr/strings/str_eval.h"

#include "registry/error_codes.h"

namespace {
// Evaluates a '+' chain of string items by recursion, with the running result in dest. At a '+'
// the frame parks dest on the string stack, pushes the operator and calls itself for the
// right-hand item; the inner call returns once that item is read and the '+' is still on top, and
// the outer frame joins the two and loops. Both pushes belong together, because join pops one
// entry from each stack. String functions re-enter the loop through str_eval_arg on the same work
// record.
constexpr uint8_t kQuote = 0x22, kArrow = 0x0E, kQuestion = 0x3F, kPlus = 0x89, kHiddenOpener = 0x1A;
constexpr uint16_t kStr = 0xF93F;

// Looks at the top operator alone: in "A"+StrUpr("b"+"c") the function's marker lies above the
// outer '+', so "b" is not handed back before "c" is joined to it.
bool plus_pending(const StringWork* w) {
  Token top;
  return expr_peek_operator(&w->record.operators, &top) && top.lead == kPlus;
}
bool stack_empty(const StringWork* w) { return w->record.operators.op_count == 0; }

// dest := left + dest for the '+' that the caller's frame pushed.
int join(uint8_t* dest, StringWork* w, CalcValue* value) {
  Token op;
  expr_pop_operator(&w->record.operators, &op);
  uint8_t left[kCalcStringSize];
  if (w->record.string_count == 0) return str_error(value, ERR_MEMORY);
  // dest holds the right operand, so the left one is popped into its own buffer, extended there
  // and copied back: left AB and dest C give ABC.
  str_stack_pop(&w->record, left);
  if (!str_concat(left, dest)) return str_error(value, ERR_MEMORY);
  std::memcpy(dest, left, sizeof left);
  return 1;
}
}  // namespace

void str_work_init(StringWork* work) {
  std::memset(work, 0, sizeof *work);
  expr_state_init(&work->record.operators);
  const Token opener = {kHiddenOpener, 0, 0};
  expr_push_operator(&work->record.operators, &opener);
  // Starts at 1: an outer function makes it 2, one inside its argument 3, and a third level
  // exceeds the limit.
  work->str_depth = 1;
}

int str_eval_expr(uint8_t* dest, StringWork* w, TokCursor* cursor, Token* token, CalcValue* value) {
  bool have_item = false;
  for (;;) {
    if (token->lead == kArrow || token->lead == kQuestion) {
      if (stack_empty(w) || have_item) return 1;
      return str_error(value, ERR_SYNTAX);
    }
    if (token->lead == ',') return 1;
    if (token->lead == ')') return stack_empty(w) ? str_error(value, ERR_SYNTAX) : 1;
    if (token->lead == kPlus) {
      if (!have_item) return str_error(value, ERR_SYNTAX);
      if (plus_pending(w)) return 1;  // the waiting join goes first: joins group from the left
      const Token plus = {kPlus, 0, 0};
      if (!expr_push_operator(&w->record.operators, &plus)) return str_error(value, ERR_STACK);
      if (!str_stack_push(&w->record, dest)) return str_error(value, ERR_STACK);  // a twelfth left operand
      tok_next(cursor, token);
      if (!str_eval_expr(dest, w, cursor, token, value)) return 0;
      if (!join(dest, w, value)) return 0;
      continue;
    }
    const bool item = token->lead == kQuote || tok_starts_string(token);
    if (!item) {
      if (have_item && tok_is_statement_end(token)) return 1;
      return str_error(value, ERR_SYNTAX);
    }
    if (have_item) return str_error(value, ERR_SYNTAX);  // two items with no '+' between
    if (token->lead == kQuote) {
      if (!str_read_literal(dest, cursor, token, value, w->str_lenient != 0)) return 0;
      // With at most the hidden opener on the stack, the literal is neither a join's operand nor a
      // function's argument.
      if (tok_is_statement_end(token) && w->record.operators.op_count <= 1) return 2;
    } else if (tok_is(token, kStr)) {
      int n = 0;
      if (!str_var_number(cursor, token, value, &n) || !str_fetch_var(dest, n, value)) return 0;
    } else if (!str_function(dest, w, cursor, token, value)) {
      return 0;
    }
    if (plus_pending(w)) return 1;
    have_item = true;
  }
}

int expr_eval_string_source(uint8_t* dest, TokCursor* cursor, Token* token, CalcValue* value) {
  if (token->lead == kQuote) return str_read_literal(dest, cursor, token, value, true);
  if (!tok_is(token, kStr)) return str_error(value, ERR_SYNTAX);
  int n = 0;
  return str_var_number(cursor, token, value, &n) && str_fetch_var(dest, n, value);
}

int str_eval_arg(uint8_t* dest, StringWork* w, TokCursor* cursor, Token* token, CalcValue* value) {
  tok_next(cursor, token);
  if (!tok_starts_string(token)) return str_error(value, ERR_SYNTAX);
  const uint32_t lenient = w->str_lenient;
  w->str_lenient = 0;
  const int r = str_eval_expr(dest, w, cursor, token, value);
  // Put back on failure too, so the caller's setting survives either way.
  w->str_lenient = lenient;
  return r;
}
