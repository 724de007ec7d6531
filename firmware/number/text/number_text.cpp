// The 22-character text of a working value.
#include <cstring>

#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/text/num_text.h"

namespace {

const char kDigitChars[] = "0123456789abcdef";  // 10 is the separator "a" of exact forms

// Copies no zero byte, so the blanks already in t stay behind the word.
void put_word(char* t, const char* w) { std::memcpy(t, w, std::strlen(w)); }  // ascii

// The surd form's two terms c0 r r0 s d0 and c1 r r1 s d1 from its 15 digits.
void surd_text(char* t, const char* d, bool term1_negative) {
  // d[1..15] are the digit characters D1..D15.
  const char* layout = "\x04\x05" "r" "\x01\x02\x03" "s" "\x06\x07";
  // Each half writes nine characters, the first to t[1..9] from D1 to D7, the second to t[11..19]
  // from D9 to D15. D8 is not used, and t[10] is left for the sign between the terms.
  for (int half = 0; half < 2; ++half) {
    char* p = t + 1 + half * 10;
    int shift = half ? 8 : 0;
    // A layout byte below 16 is a digit index, anything else a literal letter: \x04 takes d[4] in
    // the first half and d[12] in the second.
    for (int i = 0; layout[i]; ++i) p[i] = layout[i] < 16 ? d[layout[i] + shift] : layout[i];
  }
  t[10] = term1_negative ? '-' : '+';
  t[20] = ' ';
  t[21] = 'T';
}

}  // namespace

uint16_t num_work_to_text(const BcdWork* value, char* out, size_t cap) {
  if (cap < kNumTextLen + 1) return 3;
  char t[kNumTextLen + 1];
  std::memset(t, ' ', kNumTextLen);
  t[kNumTextLen] = 0;
  uint16_t w = bcd_exp_word(value);
  uint16_t code = 0;
  switch (bcd_tag(value)) {
    case kBcdTagError: put_word(t, "ERROR"); code = 3; break;
    case kBcdTagUndefined: put_word(t, "UNDEF"); break;
    case kBcdTagTrue: put_word(t, "TRUE"); break;
    case kBcdTagFalse: put_word(t, "FALSE"); break;
    case kBcdTagInfinity: put_word(t, w > kBcdSignBit ? "-INFINITY" : "INFINITY"); break;
    default: {
      if (w == 0) {
        put_word(t, "+0.00000000000000E+000");
        break;
      }
      bool neg = w >= kBcdSignBit;
      if (neg) w = static_cast<uint16_t>(w - kBcdSignBit);
      t[0] = neg ? '-' : '+';
      int kind = num_work_kind(value);
      char d[16];
      // Nibble 0 holds the tag, so d starts at 1 and d[i] is digit Di.
      for (int i = 1; i <= 15; ++i) d[i] = kDigitChars[bcd_nibble(value->bytes, i)];
      unsigned o = w & 0xF;
      if (kind == kNumKindSurd) {
        surd_text(t, d, o >= 5);
      } else if (kind == kNumKindFraction || kind == kNumKindPi) {
        std::memcpy(t + 1, d + 1, 15);
        // Keeps o + 1 characters: with o = 4, t[1..5] stay and the rest turns blank. This always
        // reaches t[17], so the kind letter has to be written afterwards.
        for (unsigned i = o + 2; i < kNumTextLen; ++i) t[i] = ' ';
        t[17] = kind == kNumKindFraction ? 'B' : 'P';
      } else {
        t[1] = d[1];
        t[2] = '.';
        std::memcpy(t + 3, d + 2, 14);
        t[17] = 'E';
        int e = bcd_exponent_of(bcd_exp_ptr(value));
        t[18] = e < 0 ? '-' : '+';
        // The remainder keeps the exponent to three digits: -12 gives "-012".
        unsigned a = static_cast<unsigned>(e < 0 ? -e : e) % 1000;
        t[19] = static_cast<char>('0' + a / 100);
        t[20] = static_cast<char>('0' + a / 10 % 10);
        t[21] = static_cast<char>('0' + a % 10);
      }
    }
  }
  std::memcpy(out, t, kNumTextLen + 1);
  return code;
}
