// The pieces of the string evaluator: literals, Str n, character counts.
#include <cstring>

#include "firmware/expr/strings/str_eval.h"
#include "firmware/expr/token/tok_cursor_stored.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "host/core/calc_ram.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kQuote = 0x22, kBackslash = 0x5C, kNewLine = 0x0D, kPoint = 0x2E, kExpMark = 0x0F;
constexpr int kLastStr = 20;

int width(uint8_t b) { return tok_is_lead_byte(b) ? 2 : 1; }

// Copies the token at `at`, `w` bytes, after dest's `*length` bytes; false
// when it would pass the limit.
bool take_token(uint8_t* dest, int* length, const uint8_t* at, int w) {
  if (*length + w > kStrMaxBytes) return false;
  std::memcpy(dest + *length, at, static_cast<size_t>(w));
  *length += w;
  return true;
}
}  // namespace

int str_error(CalcValue* value, uint8_t code) {
  std::memset(value->b, 0, sizeof value->b);
  val_set_error(value->b, code);
  return 0;
}

bool tok_starts_string(const Token* token) {
  if (token->lead == kQuote) return true;
  if (token->lead != 0xF9) return false;
  const uint8_t s = token->second;
  return s == 0x30 || (s >= 0x34 && s <= 0x37) || (s >= 0x39 && s <= 0x3D) || s == 0x3F;
}

bool tok_is_seq_ref(uint16_t code) {
  return (code >= 0x7FA0 && code <= 0x7FA2) || (code >= 0x7FA7 && code <= 0x7FA9) ||
         (code >= 0x7FF0 && code <= 0x7FF4) || (code >= 0xF912 && code <= 0xF914);
}

int str_read_literal(uint8_t* dest, TokCursor* cursor, Token* token, CalcValue* value, bool lenient) {
  int length = 0;
  const uint8_t* at = cursor->at;
  // Tokens are read as the cursor reads them: Xmin and If whole, and a lead
  // byte with no second byte in the line is its end.
  for (;;) {
    int w = tok_width_at(cursor, at);
    if (w == 0 || *at == kNewLine) {
      if (!lenient) return str_error(value, ERR_SYNTAX);
      break;  // the end of the line (or the new line, left to be read) ends it
    }
    if (*at == kQuote) {
      ++at;
      break;
    }
    if (*at == kBackslash && tok_width_at(cursor, at + 1)) {
      ++at;  // the next character is taken as it is
      w = tok_width_at(cursor, at);
    }
    if (!take_token(dest, &length, at, w)) return str_error(value, ERR_OUT_OF_RANGE);
    at += w;
  }
  dest[length] = 0;
  cursor->at = at;
  tok_next(cursor, token);
  return 1;
}

int str_var_number(TokCursor* cursor, Token* token, CalcValue* value, int* n) {
  tok_next(cursor, token);
  if (!tok_is_digit(token)) return str_error(value, ERR_SYNTAX);
  int number = 0, digits = 0;
  while (tok_is_digit(token)) {
    if (++digits > 2) return str_error(value, ERR_INVALID_TYPE);
    number = number * 10 + (token->lead - '0');
    tok_next(cursor, token);
  }
  if (token->lead == kPoint || token->lead == kExpMark) return str_error(value, ERR_INVALID_TYPE);
  if (number < 1 || number > kLastStr) return str_error(value, ERR_OUT_OF_DOMAIN);
  *n = number;
  return 1;
}

int str_fetch_var(uint8_t* dest, int n, CalcValue* value) {
  const uint32_t handle = var_str_find(static_cast<uint32_t>(n));
  if (!handle) return str_error(value, ERR_NO_DATA);
  const auto* text = static_cast<const uint8_t*>(hnd_to_ptr(handle));
  // Never past the item: a text damaged at its end reads no further.
  const int length =
      str_fit_length(reinterpret_cast<const char*>(text), static_cast<int>(tok_stored_length(text)), kStrMaxBytes);
  std::memcpy(dest, text, static_cast<size_t>(length));
  dest[length] = 0;
  return 1;
}

int str_text_length(const uint8_t* s) { return str_length_n(reinterpret_cast<const char*>(s), kCalcStringSize); }

int str_char_width(uint8_t b) { return width(b); }

bool str_concat(uint8_t* left, const uint8_t* right) {
  const int a = str_text_length(left);
  const int b = str_text_length(right);
  if (a + b > kStrMaxBytes) return false;
  std::memmove(left + a, right, static_cast<size_t>(b));
  left[a + b] = 0;
  return true;
}

int str_char_count(const uint8_t* s) {
  int n = 0;
  for (int i = 0, length = str_text_length(s); i < length; i += width(s[i])) ++n;
  return n;
}

int str_char_offset(const uint8_t* s, int k) {
  int i = 0;
  for (const int length = str_text_length(s); i < length && k > 0; --k) i += width(s[i]);
  return i;
}

int str_cut_length(const uint8_t* s, int limit) {
  const auto* text = reinterpret_cast<const char*>(s);
  return str_fit_length(text, str_length_n(text, limit + 1), limit);
}

bool str_has_structure(const uint8_t* s) {
  for (int i = 0, length = str_text_length(s); i < length; i += width(s[i])) {
    const uint8_t b = s[i];
    if ((b >= 0x1A && b <= 0x1F) || b == 0x84 || b == 0x94 || b == 0xA4 || b == 0xB4) return true;
  }
  return false;
}
