#pragma once
// A bounded writer over a formatter's text of kFmtTextSize bytes: what does
// not fit is dropped, a two-byte character whole, and the text always ends
// with a zero byte.
#include <cstdint>
#include <cstring>

#include "firmware/format/digits/fmt_digits.h"
#include "firmware/screen/calcstring/calc_string.h"

class FmtText {
 public:
  explicit FmtText(char* out) : s_(out) { s_[0] = 0; }
  void put(uint8_t c) {
    if (n_ < kFmtTextSize - 1) s_[n_++] = static_cast<char>(c), s_[n_] = 0;
  }
  void put_code(uint16_t code) {  // one character, one or two bytes
    if (code > 0xFF) {
      if (n_ >= kFmtTextSize - 2) return;
      put(static_cast<uint8_t>(code >> 8));
    }
    put(static_cast<uint8_t>(code));
  }
  void add(const char* t) {
    while (*t) {
      uint8_t c = static_cast<uint8_t>(*t);
      if (str_is_lead_byte(c) && t[1]) {
        put_code(static_cast<uint16_t>(c << 8 | static_cast<uint8_t>(t[1])));
        t += 2;
      } else {
        put(c);
        ++t;
      }
    }
  }
  int size() const { return n_; }

 private:
  char* s_;
  int n_ = 0;
};

// Appends text to the text already in out (kFmtTextSize bytes), whole
// characters only: false when it had to be cut, which no legal result
// needs, so the callers then refuse the part.
inline bool fmt_append(char* out, const char* text) {
  // Measured by characters: Xmin's second byte 0 is no end.
  size_t n = static_cast<size_t>(str_fit_length(out, str_length_n(out, kFmtTextSize), kFmtTextSize - 1));
  out[n] = 0;
  while (*text) {
    const size_t width = str_is_lead_byte(static_cast<uint8_t>(*text)) && text[1] ? 2 : 1;
    if (n + width > kFmtTextSize - 1) return false;
    std::memcpy(out + n, text, width);
    n += width;
    out[n] = 0;
    text += width;
  }
  return true;
}
