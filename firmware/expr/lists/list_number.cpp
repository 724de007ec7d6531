// The list number after List: Ans, one or two digits, a letter holding
// 1-26, or a list's name in a string.
#include <cstring>

#include "firmware/expr/lists/list_operands.h"
#include "firmware/expr/strings/str_eval.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/letters/letters.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kLists = 26;
constexpr size_t kNameBytes = 8;

bool is_digit(const Token* t) { return t->lead >= '0' && t->lead <= '9'; }

// The name a literal or Str n gives (at most 8 bytes, a two-byte character
// not cut in half); 0 or the error code. An empty name names no list.
int read_name(TokCursor* cursor, Token* token, char name[9]) {
  uint8_t text[kCalcStringSize];
  CalcValue error = {};
  if (!expr_eval_string_source(text, cursor, token, &error)) return error.b[1];
  std::memset(name, 0, 9);
  std::memcpy(name, text, static_cast<size_t>(str_cut_length(text, kNameBytes)));
  return name[0] ? 0 : ERR_SYNTAX;
}

// Names of at most 8 bytes in 9-byte buffers, compared as texts: Xmin's
// second byte 0 is no end, and the bytes after a name do not count.
bool same_name(const char* a, const char* b) {
  constexpr int kSize = static_cast<int>(kNameBytes) + 1;
  const int n = str_length_n(a, kSize);
  return n == str_length_n(b, kSize) && str_compare_n(n, a, b) == 0;
}

int by_name(TokCursor* cursor, Token* token, char* new_name) {
  char name[9];
  if (const int code = read_name(cursor, token, name)) return -code;
  for (uint8_t n = 1; n <= kLists; ++n) {
    char stored[9] = {};
    if (var_list_dim(0, n) == 0) continue;
    var_list_read_header(n, stored);
    if (same_name(stored, name)) return n;
  }
  if (!new_name) return -ERR_NO_DATA;
  for (uint8_t n = 1; n <= kLists; ++n) {
    if (var_list_dim(0, n) != 0) continue;
    std::memcpy(new_name, name, 9);
    return n;
  }
  return -ERR_MEMORY;
}
}  // namespace

int expr_fetch_list_operand(TokCursor* cursor, Token* token, int step_first, char* new_name, int allow_name) {
  if (step_first) tok_next(cursor, token);
  const uint8_t t = token->lead;
  if (t == 0xC0) {
    tok_next(cursor, token);
    return 0;
  }
  if (t >= '1' && t <= '9') {
    int n = t - '0';
    tok_next(cursor, token);
    if (is_digit(token)) {
      n = n * 10 + token->lead - '0';
      tok_next(cursor, token);
    }
    if (token->lead == '.' || token->lead == 0x0F || is_digit(token) || token->lead == 0xBB || tok_is(token, 0x7F50))
      return -ERR_INVALID_TYPE;
    return n > kLists ? -ERR_OUT_OF_DOMAIN : n;
  }
  if ((t >= 'A' && t <= 'Z') || t == 0x90 || t == 0xCD || t == 0xCE) {
    const uint8_t s74 = g_setup_record[SETUP_EVAL_CONTEXT];
    if ((t == 0xCD || t == 0xCE) && (s74 & 0x1F) && !(s74 & 0x04)) return -ERR_SYNTAX;
    uint8_t v[kLetterValueSize];
    var_get_letter(t == 0x90 ? 'X' : t, v);
    if (val_is_complex(v)) return -ERR_MUST_BE_REAL;
    TupleValue tv = {};
    std::memcpy(tv.b, v, sizeof v);
    uint16_t n = 0;
    if (!expr_eval_int_arg(&tv, kLists, &n)) return -tv.b[1];
    tok_next(cursor, token);
    return n;
  }
  if (t == '0' || tok_is_number_start(token)) return -ERR_INVALID_TYPE;
  if (tok_is(token, 0x7F50)) return -ERR_MUST_BE_REAL;
  if (allow_name) return by_name(cursor, token, new_name);
  return -ERR_SYNTAX;
}
