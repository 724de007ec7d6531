#pragma once
// Token strings of at most 255 bytes and their terminator (256-byte
// buffers), appended to with an overflow mark: a string that would grow
// past 255 bytes becomes 255 bytes 0xFF, which a conversion later finds as
// its last token and fails on.
#include <cstdint>

#include "firmware/expr/token/token.h"

constexpr int kCalcStringSize = 256;
constexpr uint8_t kOverflowMark = 0xFF;

// The token code at p and the token after it, in a 0-terminated string the
// system built: two-byte tokens whole (Xmin's second byte is 0).
inline uint16_t tok_buf_code_at(const uint8_t* p) {
  return tok_is_lead_byte(p[0]) ? static_cast<uint16_t>(p[0] << 8 | p[1]) : p[0];
}
inline const uint8_t* tok_buf_next(const uint8_t* p) { return p + (tok_is_lead_byte(p[0]) ? 2 : 1); }

// Appends src; false (and the overflow mark) when the result would not fit.
bool tok_buf_append(uint8_t* dst, const uint8_t* src);
bool tok_buf_append_token(uint8_t* dst, const Token* token);
bool tok_buf_append_byte(uint8_t* dst, uint8_t byte);
// Appends n bytes of whole tokens (a lead byte appended alone would take the
// terminator for its second byte).
bool tok_buf_append_n(uint8_t* dst, const uint8_t* src, size_t n);
// Appends the current token and reads the next.
bool tok_buf_copy_token(uint8_t* dst, TokCursor* cursor, Token* token);
// The last one- or two-byte token (0 for an empty string).
uint16_t tok_buf_last_token(const uint8_t* s);
// Encloses the string in '(' and ')'.
bool tok_buf_wrap_brackets(uint8_t* s);
// Whether it holds the fraction token 0xBB.
bool tok_buf_has_fraction(const uint8_t* s);
// Whether a token string holds one of three tokens (whole tokens compared).
bool tok_str_contains3(const uint8_t* text, uint16_t t1, uint16_t t2, uint16_t t3);
// Whether the last token is the overflow mark.
inline bool tok_buf_overflowed(const uint8_t* s) { return tok_buf_last_token(s) == kOverflowMark; }
