// The walk over one two-dimensional template inside a checked argument: its
// boxes are followed by their openers and closers only, since the boxes are
// checked again when the template itself is evaluated.
#include "firmware/expr/argcheck/argcheck.h"

namespace {
constexpr uint8_t kBoxOpen = 0x1A, kBoxClose = 0x1B, kStackOpen = 0x1D, kStackClose = 0x1E;

int nesting(const Token* t) {
  if (t->lead == kBoxOpen || t->lead == kStackOpen) return 1;
  if (t->lead == kBoxClose || t->lead == kStackClose) return -1;
  return 0;
}
}  // namespace

// The record holds the template's head and the cursor stands on its first
// opener; the record ends at the token after the last box. Stacked boxes
// (a closer followed by the same opener) belong to the same template.
uint8_t argcheck_walk_template(Token* token, TokCursor* cursor) {
  const uint8_t opener = *cursor->at;
  if (opener != kBoxOpen && opener != kStackOpen) return 2;
  int depth = 0;
  for (;;) {
    tok_next(cursor, token);
    if (!token->lead) return 2;  // a box left open
    depth += nesting(token);
    if (depth < 0) return 2;
    if (depth == 0 && *cursor->at != opener) break;
  }
  tok_next(cursor, token);
  return 0;
}
