// Rnd: Ans rounded to the digits the display format shows.
#include "firmware/expr/cmdline/cmd_line.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/format/digits/fmt_digits.h"
#include "firmware/storage/letters/letters.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kAnsToken = 0xC0;
}  // namespace

int cmd_round_ans(TokCursor* cursor, Token* token, CalcValue* value) {
  var_get_letter(kAnsToken, value->b);
  int eng = 0, polar = 0, base_n = 0, mode = 0, digits = 0;
  fmt_display_mode(&eng, &polar, &base_n, &mode, &digits);
  int ok = 0;
  switch (mode) {
    case kFmtNorm1:
    case kFmtNorm2:
      ok = fmt_round_norm(value, mode == kFmtNorm1 ? 0 : 1);
      break;
    case kFmtFix:
      ok = fmt_round_fix(value, digits);
      break;
    case kFmtSci:
      ok = fmt_round_sci(value, digits);
      break;
    default:
      break;
  }
  // A rounding that fails is reported as the line's failure, not as a result.
  if (!ok || val_is_error(value)) {
    val_set_error(value->b, ERR_SYNTAX);
    return 0;
  }
  var_store_letter(kAnsToken, value->b);
  tok_next(cursor, token);
  return 1;
}
