// Appending to 256-byte token strings, and token searches in them.
#include "firmware/expr/mathio/prepare/tok_buf.h"

#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"

namespace {
// Tokens whole (Xmin's second byte 0 is no end), within the 256 bytes.
size_t length(const uint8_t* s) {
  return static_cast<size_t>(str_length_n(reinterpret_cast<const char*>(s), kCalcStringSize));
}

void mark_overflow(uint8_t* dst) {
  // The old content is given up on purpose: 255 marks and a terminator cannot be taken for a
  // shortened but valid expression.
  std::memset(dst, kOverflowMark, kCalcStringSize - 1);
  dst[kCalcStringSize - 1] = 0;
}

}  // namespace

bool tok_buf_append_n(uint8_t* dst, const uint8_t* src, size_t n) {
  const size_t have = length(dst);
  // The extra 1 is the terminator. With 250 bytes present, 5 more fill the buffer exactly, and 6
  // more mark the overflow.
  if (have + n + 1 > kCalcStringSize) {
    mark_overflow(dst);
    return false;
  }
  std::memcpy(dst + have, src, n);
  dst[have + n] = 0;
  return true;
}

bool tok_buf_append(uint8_t* dst, const uint8_t* src) { return tok_buf_append_n(dst, src, length(src)); }

bool tok_buf_append_token(uint8_t* dst, const Token* token) {
  const uint8_t bytes[2] = {token->lead, token->second};
  // The second byte counts only after a lead byte; for a one-byte token it is left out.
  return tok_buf_append_n(dst, bytes, tok_is_lead_byte(token->lead) ? 2 : 1);
}

bool tok_buf_append_byte(uint8_t* dst, uint8_t byte) { return tok_buf_append_n(dst, &byte, 1); }

bool tok_buf_copy_token(uint8_t* dst, TokCursor* cursor, Token* token) {
  // The append has to come first, because reading on overwrites the token. The cursor moves even
  // when the append failed.
  const bool ok = tok_buf_append_token(dst, token);
  tok_next(cursor, token);
  return ok;
}

uint16_t tok_buf_last_token(const uint8_t* s) {
  uint16_t last = 0;
  // Walks from the front, since the final byte alone does not tell whether it is a token or the
  // second half of one.
  for (const uint8_t* p = s; *p; p = tok_buf_next(p)) last = tok_buf_code_at(p);
  return last;
}

bool tok_buf_wrap_brackets(uint8_t* s) {
  const size_t n = length(s);
  // Room for two brackets and the terminator: 253 bytes still fit, 254 do not.
  if (n + 3 > kCalcStringSize) {
    mark_overflow(s);
    return false;
  }
  // The ranges overlap, hence memmove. The terminator is not moved with the text and is written
  // anew.
  std::memmove(s + 1, s, n);
  s[0] = '(';
  s[n + 1] = ')';
  s[n + 2] = 0;
  return true;
}

bool tok_buf_has_fraction(const uint8_t* s) { return tok_str_contains3(s, 0xBB, 0xBB, 0xBB); }

bool tok_str_contains3(const uint8_t* text, uint16_t t1, uint16_t t2, uint16_t t3) {
  for (const uint8_t* p = text; *p; p = tok_buf_next(p)) {
    const uint16_t c = tok_buf_code_at(p);
    if (c == t1 || c == t2 || c == t3) return true;
  }
  return false;
}
