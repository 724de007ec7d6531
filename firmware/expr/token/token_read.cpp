// Reading a token string forward and back.
#include "firmware/expr/token/token.h"

void tok_next_full(TokCursor* cursor, Token* token) {
  if (token->lead == 0) return;  // the end, once read, stays read
  if (cursor->end && cursor->at >= cursor->end) {
    token->lead = 0;  // a buffer without its terminator ends here
    return;
  }
  const uint8_t b = cursor->at[0];
  token->lead = b;
  if (b == 0) return;
  if (tok_is_lead_byte(b)) {
    if (cursor->end && cursor->end - cursor->at <= 2) {
      // The byte after the lead is the buffer's last (its terminator) or
      // there is none: a damaged string ends here, on its terminator.
      token->lead = 0;
      if (cursor->end - cursor->at == 2) ++cursor->at;
      return;
    }
    // Xmin (0x7F00) and If (0xF700) are the tokens whose second byte is 0;
    // before the terminator any other lead byte (a damaged string) reads as
    // the end, and the terminator is not stepped over.
    if (cursor->at[1] == 0 && b != 0x7F && b != 0xF7) {
      token->lead = 0;
      ++cursor->at;
      return;
    }
    token->second = cursor->at[1];
    cursor->at += 2;
    return;
  }
  ++cursor->at;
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
