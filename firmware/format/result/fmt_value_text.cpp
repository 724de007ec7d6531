// The text of a value as an expression the evaluator reads back: the 2-D
// result formatter in the further display mode with the E-token exponent,
// without line breaks, '+' and '-' as operator tokens.
#include <cstring>

#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/digits/fmt_state.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
constexpr uint8_t kFurtherModeFormat = 0x40;

void value_text(const CalcValue* value, char* text) {
  text[0] = 0;
  if (val_is_error(value->b)) return;
  char shown[kFmtTextSize];
  {
    SetupByteGuard format(SETUP_DISPLAY_FORMAT, kFurtherModeFormat);
    FmtGlobalsGuard globals;
    ExpStyle = 1;
    int kind = kFmtKindNone;
    uint8_t form_kind;
    fmt_value_result_2d(value, &kind, shown, &form_kind);
  }
  // The factor line is for the eye only: an expression holds the value alone.
  const char* value_line = shown;
  if (shown[0] == 'F' && shown[1] == '=')
    if (const char* brk = str_find_char(shown, 0x0D)) value_line = brk + 1;
  char tokens[kFmtTextSize];
  fmt_text_to_tokens(tokens, value_line);
  str_copy(text, tokens);
}
}  // namespace

void val_to_text(const CalcValue* value, char* text) { value_text(value, text); }

void val_to_text_plain(const BcdReal* real, char* text) {
  CalcValue v{};
  std::memcpy(v.b, real->bytes, 12);
  v.b[0] &= val_is_error(v.b) ? 0xFF : 0x7F;
  SetupByteGuard complex_form(SETUP_COMPLEX, 0);
  value_text(&v, text);
}
