// Reading a token string forward and back.
#include "firmware/expr/token/token.h"

#include "firmware/screen/calcstring/calc_string.h"

int tok_width_at(const TokCursor* cursor, const uint8_t* at) {
  if (cursor->end && at >= cursor->end) return 0;  // a buffer without its terminator ends here
  const uint8_t b = at[0];
  if (b == 0) return 0;
  if (!tok_is_lead_byte(b)) return 1;
  // The byte after the lead is the buffer's last (its terminator) or there
  // is none: a damaged string ends here.
  if (cursor->end && cursor->end - at <= 2) return 0;
  // Before the terminator a lead byte that makes no character with a 0
  // (a damaged string) is the end.
  if (at[1] == 0 && !str_is_zero_second_lead(b)) return 0;
  return 2;
}

void tok_next_full(TokCursor* cursor, Token* token) {
  if (token->lead == 0) return;  // the end, once read, stays read
  const uint8_t* at = cursor->at;
  const int w = tok_width_at(cursor, at);
  if (w == 0) {
    token->lead = 0;
    // A lead byte with no second byte is stepped over onto the terminator
    // after it, where the buffer has one.
    if ((!cursor->end || cursor->end - at >= 2) && tok_is_lead_byte(at[0])) ++cursor->at;
    return;
  }
  token->lead = at[0];
  if (w == 2) token->second = at[1];
  cursor->at += w;
}

int tok_next_checked(TokCursor* cursor, Token* token) {
  tok_next(cursor, token);
  return 0;
}

int tok_skip_comma(TokCursor* cursor, Token* token) {
  if (token->lead != ',') return 0;
  tok_next(cursor, token);
  return 1;
}

namespace {
uint8_t byte_before(const TokCursor* cursor, int back) {
  return cursor->at - back >= cursor->start ? cursor->at[-back] : kTokBeforeStart;
}
}  // namespace

void tok_current(const TokCursor* cursor, Token* token) {
  token->second = byte_before(cursor, 1);
  const uint8_t before = byte_before(cursor, 2);
  token->lead = tok_is_lead_byte(before) ? before : token->second;
}

void tok_unread(TokCursor* cursor, Token* token) {
  if (token->lead == 0) return;
  if (cursor->at - 2 >= cursor->start && tok_is_lead_byte(cursor->at[-2])) {
    cursor->at -= 2;
  } else if (cursor->at > cursor->start) {
    cursor->at -= 1;
  }
  tok_current(cursor, token);
}
