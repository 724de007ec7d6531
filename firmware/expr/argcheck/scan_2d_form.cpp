// A two-dimensional form read whole, with the element counts of the list
// parts inside its boxes: the graph engine counts one graph per element.
#include "firmware/expr/argcheck/argcheck.h"
#include "firmware/expr/lists/list_operands.h"
#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/prepare/mathio_prepare.h"
#include "firmware/storage/lists/lists.h"

namespace {
// Where the token just read begins.
const uint8_t* token_start(const TokCursor& c, const Token& t) {
  if (t.lead == 0) return c.at;
  return c.at - (tok_is_lead_byte(t.lead) ? 2 : 1);
}

bool is_opener(const Token& t) { return t.lead == kMathBoxOpen || t.lead == kMathStackOpen || t.lead == '('; }
bool is_closer(const Token& t) { return t.lead == kMathBoxClose || t.lead == kMathStackClose || t.lead == ')'; }

// Folds one list part's count into the form's.
void take(int32_t n, int32_t* elements) {
  if (n <= 0 || *elements < 0) return;
  if (*elements == 0)
    *elements = n;
  else if (*elements != n)
    *elements = -1;
}

// Counts the elements of a list from its opener to its closer at the same
// nesting, separated by `separator`; the cursor ends behind the closer.
int32_t list_part(TokCursor* c, Token* t, uint8_t separator, uint8_t closer, const uint8_t* end) {
  int32_t n = 1, depth = 0;
  for (tok_next(c, t); t->lead != 0 && token_start(*c, *t) < end; tok_next(c, t)) {
    if (is_opener(*t)) {
      ++depth;
    } else if (is_closer(*t) && depth > 0) {
      --depth;
    } else if (depth == 0 && t->lead == closer) {
      return n;
    } else if (depth == 0 && t->lead == separator) {
      ++n;
    }
  }
  return n;
}
}  // namespace

int expr_scan_2d_form(TokCursor* cursor, Token* token, int32_t* elements) {
  *elements = 0;
  const TokCursor inside = *cursor;
  const Token head = *token;
  if (!mathio_check_template(cursor, token)) return 0;
  const uint8_t* end = token_start(*cursor, *token);

  TokCursor c = inside;
  Token t = {1, 0, 0};  // any lead but 0: the reader stops at 0
  if (tok_is(&head, 0x7F5C)) {
    // The form is itself a list template: 0x84, elements divided by 0x1C, 0x94.
    take(list_part(&c, &t, kMathDivider, kMathListClose, end), elements);
    return 1;
  }
  tok_next(&c, &t);
  while (t.lead != 0 && token_start(c, t) < end) {
    if (t.lead == '{') {
      take(list_part(&c, &t, ',', '}', end), elements);
    } else if (tok_is(&t, 0x7F5C)) {
      tok_next(&c, &t);  // the list opener 0x84
      take(list_part(&c, &t, kMathDivider, kMathListClose, end), elements);
    } else if (tok_is_list_ref(&t)) {
      const int n = tok_is(&t, 0x7F51) ? expr_fetch_list_operand(&c, &t, 1, nullptr, 0) : t.second - 0x69;
      if (!tok_is(&t, 0x7F51) || n < 0) tok_next(&c, &t);
      if (n >= 0 && t.lead != '[') take(static_cast<int32_t>(var_list_dim(0, static_cast<uint8_t>(n))), elements);
      continue;
    }
    tok_next(&c, &t);
  }
  return 1;
}
