// The argument helpers of the distribution commands: the tail form of
// InvNormCD, the bound pair check and the generated data lists.
#include <cstring>

#include "firmware/expr/dist/dist_commands.h"
#include "firmware/expr/lists/element_block.h"
#include "firmware/expr/workers/worker_args.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/number/value/value_ops.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kQuote = 0x22, kNegate = 0x87, kMinus = 0x99;
constexpr uint16_t kMaxCount = 998;  // a list holds at most 999 elements

// A number form at p: "0", "1", or the negation or minus sign before "1".
// Its length, 0 when there is none.
int number_form(const uint8_t* p, int* tail) {
  if (p[0] == '0' || p[0] == '1') {
    *tail = p[0] - '0';
    return 1;
  }
  if ((p[0] == kNegate || p[0] == kMinus) && p[1] == '1') {
    *tail = -1;
    return 2;
  }
  return 0;
}
}  // namespace

bool dist_from_command_line() { return (g_setup_record[SETUP_EVAL_CONTEXT] & 0x1F) == 0; }

int dist_parse_tail(const TokCursor* cursor, int* tail, const uint8_t** after) {
  const uint8_t* p = cursor->at;
  // The comma must follow at once: 1,0.5 gives tail 1, while 12,0.5 matches the digit 1 but finds
  // 2 behind it, falls through to the quote test and returns 0, so 12 is read as an ordinary
  // argument.
  if (const int n = number_form(p, tail); n && p[n] == ',') {
    *after = p + n;
    return 1;
  }
  if (p[0] != kQuote) return 0;
  int n = number_form(p + 1, tail);
  if (n == 0) {
    static constexpr char kLetters[] = "LCR";
    // strchr also finds the terminator, so a zero byte is excluded first; it would otherwise give
    // index 3 and tail 2. L, C and R at index 0, 1 and 2 become -1, 0 and 1.
    const char* at = p[1] ? std::strchr(kLetters, p[1]) : nullptr;  // ascii: the three letters
    if (!at) return 0;
    *tail = static_cast<int>(at - kLetters) - 1;
    n = 1;
  }
  // For a quoted -1, n is 2, so the closing quote must stand at p[3] and the comma at p[4].
  if (p[1 + n] != kQuote || p[2 + n] != ',') return 0;
  *after = p + 2 + n;
  return 2;
}

uint8_t dist_check_pair(const CalcValue* lower, const CalcValue* upper) {
  // Two non-lists pass whatever their values; comparing the bounds is left to the caller.
  const bool l = val_kind(lower->b) == ValKind::List, u = val_kind(upper->b) == ValKind::List;
  if (l != u) return ERR_INVALID_TYPE;
  if (l && val_count(lower) != val_count(upper)) return ERR_DIMENSION;
  return 0;
}

uint8_t dist_make_count_list(CalcValue* n_value, CalcValue* out) {
  int32_t n = 0;
  if (!worker_signed_int(n_value, kMaxCount, &n)) return n_value->b[1];
  if (n < 1) return ERR_OUT_OF_DOMAIN;
  ElementBlock block;
  // n = 3 needs four elements, 0 to 3, so the limit 998 just fills a list of 999.
  if (const uint8_t code = eblock_alloc(&block, static_cast<uint32_t>(n) + 1)) return code;
  for (int32_t i = 0; i <= n; ++i) {
    CalcValue e = {};
    BcdReal r;
    num_from_int16(&r, static_cast<int16_t>(i));
    std::memcpy(e.b, r.bytes, sizeof r.bytes);
    if (const uint8_t code = eblock_put(&block, static_cast<uint32_t>(i), &e)) return code;
  }
  eblock_give(&block, out, kValListKind, static_cast<uint16_t>(n + 1), 1);
  return 0;
}

// Stands in for Lower in the short CD forms when x is a list, so that dist_map_list2 gets two
// lists of equal length.
uint8_t dist_make_zero_list(const CalcValue* like, CalcValue* out) {
  const uint32_t n = val_count(like);
  ElementBlock block;
  if (const uint8_t code = eblock_alloc(&block, n)) return code;
  const CalcValue zero = {};
  for (uint32_t i = 0; i < n; ++i)
    if (const uint8_t code = eblock_put(&block, i, &zero)) return code;
  eblock_give(&block, out, kValListKind, static_cast<uint16_t>(n), 1);
  return 0;
}
