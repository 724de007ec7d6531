// The pieces of the string evaluator: literals, Str n, character counts.
#include <cstring>

#include "firmware/expr/strings/str_eval.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "host/core/calc_ram.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kQuote = 0x22, kBackslash = 0x5C, kNewLine = 0x0D, kPoint = 0x2E, kExpMark = 0x0F;
constexpr int kLastStr = 20;

int width(uint8_t b) { return tok_is_lead_byte(b) ? 2 : 1; }

// Copies the token under the cursor (one or two bytes); false when it would
// pass the limit.
bool take_token(uint8_t* dest, int* length, const uint8_t* at) {
  const int w = at[0] && tok_is_lead_byte(at[0]) && at[1] ? 2 : 1;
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
  for (;;) {
    const uint8_t b = *at;
    if (b == 0 || b == kNewLine) {
      if (!lenient) return str_error(value, ERR_SYNTAX);
      break;  // the end of the line (or the new line, left to be read) ends it
    }
    if (b == kQuote) {
      ++at;
      break;
    }
    if (b == kBackslash && at[1]) ++at;  // the next character is taken as it is
    if (!take_token(dest, &length, at)) return str_error(value, ERR_OUT_OF_RANGE);
    at += at[1] ? width(*at) : 1;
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
  const int length = str_cut_length(text, kStrMaxBytes);
  std::memcpy(dest, text, static_cast<size_t>(length));
  dest[length] = 0;
  return 1;
}

bool str_concat(uint8_t* left, const uint8_t* right) {
  const size_t a = std::strlen(reinterpret_cast<const char*>(left));
  const size_t b = std::strlen(reinterpret_cast<const char*>(right));
  if (a + b > kStrMaxBytes) return false;
  std::memmove(left + a, right, b + 1);
  return true;
}

int str_char_count(const uint8_t* s) {
  int n = 0;
  for (int i = 0; s[i]; i += s[i + 1] ? width(s[i]) : 1) ++n;
  return n;
}

int str_char_offset(const uint8_t* s, int k) {
  int i = 0;
  for (; s[i] && k > 0; --k) i += s[i + 1] ? width(s[i]) : 1;
  return i;
}

int str_cut_length(const uint8_t* s, int limit) {
  int i = 0;
  while (s[i]) {
    const int w = s[i + 1] ? width(s[i]) : 1;
    if (i + w > limit) break;
    i += w;
  }
  return i;
}

bool str_has_structure(const uint8_t* s) {
  for (int i = 0; s[i]; i += s[i + 1] ? width(s[i]) : 1) {
    const uint8_t b = s[i];
    if ((b >= 0x1A && b <= 0x1F) || b == 0x84 || b == 0x94 || b == 0xA4 || b == 0xB4) return true;
  }
  return false;
}
