// expr_evaluate for the input fields, which hold their text as characters:
// the same evaluation, the stop position handed back as a text pointer.
#include <cstring>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/entry/expr_evaluate_text.h"
#include "firmware/expr/token/tok_cursor_stored.h"

int expr_evaluate(const char** text, uint8_t* value, int mode) {
  TokCursor cursor = tok_cursor_stored(*text);
  CalcValue result = {};
  const int ok = expr_evaluate(&cursor, &result, mode);
  std::memcpy(value, result.b, sizeof result.b);
  *text = reinterpret_cast<const char*>(cursor.at);
  return ok;
}
