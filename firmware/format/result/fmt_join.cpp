// Joining the texts of two parts: a+bi and r<angle, with the line-break rule
// of the result line.
#include <cstring>

#include "firmware/format/digits/fmt_text.h"
#include "firmware/format/result/fmt_result.h"

namespace {
constexpr uint8_t kTokenNegative = 0x87, kLineBreak = 0x0D;
constexpr uint16_t kImagUnit = 0x7F50, kAngleSign = 0x7F54;
constexpr int kLineChars = 21;

// The second term after the first, on its own line when width asks.
void append_term(FmtText& t, const char* first, const char* term, int width) {
  bool brk = width == 0 || (width > 0 && str_char_count(first) + str_char_count(term) >= kLineChars);
  if (brk) t.put(kLineBreak);
  t.add(term);
}
}  // namespace

char* fmt_join_rect(char* out, int re_sign, const char* re_text, int im_sign, const char* im_text, int omit_one,
                    int width) {
  char first[kFmtTextSize], term[kFmtTextSize];
  FmtText f(first);
  if (re_sign == -1) f.put(kTokenNegative);
  if (re_sign != 0 || im_sign == 0) f.add(re_text);
  FmtText t(out);
  t.add(first);
  if (im_sign == 0) return out;
  FmtText m(term);
  if (re_sign != 0)
    m.put(im_sign == 1 ? '+' : '-');
  else if (im_sign == -1)
    m.put(kTokenNegative);
  if (!(omit_one && str_compare(im_text, "1") == 0)) m.add(im_text);
  m.put_code(kImagUnit);
  append_term(t, first, term, width);
  return out;
}

char* fmt_join_polar(char* out, const char* r_text, int r_sign, int angle_sign, const char* angle_text, int width) {
  char first[kFmtTextSize], term[kFmtTextSize];
  FmtText f(first);
  if (r_sign == -1) f.put(kTokenNegative);
  f.add(r_text);
  FmtText t(out);
  t.add(first);
  if (r_sign == 0 || angle_sign == 0) return out;
  FmtText m(term);
  m.put_code(kAngleSign);
  if (angle_sign == -1) m.put(kTokenNegative);
  m.add(angle_text);
  append_term(t, first, term, width);
  return out;
}

void fmt_trim_blanks(char* text) {
  char* p = text;
  for (;;) {
    auto c = static_cast<uint8_t>(p[0]);
    if (c == 0x20)
      ++p;
    else if (c == 0xF9 && static_cast<uint8_t>(p[1]) == 0xC9)
      p += 2;
    else
      break;
  }
  size_t n = static_cast<size_t>(str_length(p));
  // Trailing blanks, never the second byte of a two-byte character.
  while (n > 0 && str_prev_char(p + n, p) == p + n - 1 && p[n - 1] == 0x20) --n;
  std::memmove(text, p, n);
  text[n] = 0;
}
