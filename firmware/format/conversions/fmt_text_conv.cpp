// Text conversions of a result text and the plain-decimal check.
#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/digits/fmt_text.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/typed/typed.h"

namespace {
// Copies result texts without line breaks, optionally turning signs into operator tokens, and
// makes values plain in place with an error check.
constexpr uint8_t kLineBreak = 0x0D, kTokenPlus = 0x89, kTokenMinus = 0x99;

char* copy_text(char* out, const char* text, bool tokens) {
  FmtText t(out);
  for (const char* p = text; *p;) {
    auto c = static_cast<uint8_t>(*p);
    // Two-byte characters are copied whole, so a second byte equal to a break or sign is not
    // altered. A lead byte just before the terminator counts as single, which keeps the loop from
    // running past the end.
    if (str_is_lead_byte(c) && p[1]) {
      t.put_code(static_cast<uint16_t>(c << 8 | static_cast<uint8_t>(p[1])));
      p += 2;
      continue;
    }
    ++p;
    if (c == kLineBreak) continue;
    if (tokens && c == '+')
      c = kTokenPlus;
    else if (tokens && c == '-')
      c = kTokenMinus;
    t.put(c);
  }
  return out;
}
}  // namespace

char* fmt_strip_breaks(char* out, const char* text) { return copy_text(out, text, false); }
char* fmt_text_to_tokens(char* out, const char* text) { return copy_text(out, text, true); }

int fmt_to_plain_check(CalcValue* value) {
  CalcValue r{};
  fmt_val_to_plain(value, &r);
  *value = r;
  return val_is_error(r.b) ? 0 : 1;
}
