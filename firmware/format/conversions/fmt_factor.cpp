// The factor line "F=" above a result: the factor by which the last command
// line simplified a fraction.
#include <cstring>

#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/conversions/fmt_outside.h"
#include "firmware/format/digits/fmt_state.h"
#include "firmware/format/digits/fmt_text.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/value_ops.h"

// Puts the line "F=" with simp_factor above a result text. fmt_factor_line decides whether it is
// due and rewrites the caller's buffer in place, using fmt_factor_text for the line itself.
uint32_t line_status = 0;

namespace {
// num_compare_with_one results.
constexpr int kFactorIsOne = 1, kFactorAboveOne = 4;
}  // namespace

char* fmt_factor_text(char* out) {
  FmtText t(out);
  t.add("F=");
  uint8_t state = fmt_state_byte();
  FmtGlobalsGuard guard;
  // Cleared so that the result's shift and fraction state does not shape the factor; the saved
  // byte is put back below.
  fmt_state_byte() = 0;
  NormExpForm = 2;
  char digits[kFmtTextSize];
  int sign = 0;
  if (fmt_norm_part(simp_factor.bytes, digits, &sign, 0, 1) >= 0) t.add(digits);
  fmt_state_byte() = state;
  return out;
}

char* fmt_factor_line(char* text) {
  if (!g_setup_record[SETUP_SIMP_STATE]) return text;
  int c = num_compare_with_one(&simp_factor);
  if (!(c == kFactorAboveOne || (c == kFactorIsOne && line_status == 0))) return text;
  char line[kFmtTextSize], former[kFmtTextSize];
  // The whole buffer size is copied, so text must really have kFmtTextSize bytes, however short
  // its string.
  std::memcpy(former, text, kFmtTextSize);
  former[kFmtTextSize - 1] = 0;
  FmtText t(text);
  t.add(fmt_factor_text(line));
  t.put(0x0D);
  t.add(former);
  return text;
}
