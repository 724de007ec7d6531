// Reading decimal text into a working value. The mantissa keeps its first 15
// significant digits, cut, not rounded. Blanks, "+" and line feeds are
// skipped; a byte that none of the rules below knows ends the text. An
// exponent without any mantissa digit has the mantissa 1 ("E-3" is 1E-3);
// a mantissa of zeros stays zero whatever its exponent.
#include <cstring>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/text/num_text.h"

namespace {

// Two-byte characters the reader understands: a plus (skipped), a minus, and
// the mark after a leading zero that ends the text.
constexpr uint8_t kLeadPair = 0xEC, kPairPlus = 0xEA, kPairMinus = 0xEB;
constexpr uint8_t kLeadStop = 0xE4, kStopSecond = 0x04;

uint16_t bcd_of(int v) {  // 0..1999
  return static_cast<uint16_t>((v / 1000) << 12 | (v / 100 % 10) << 8 | (v / 10 % 10) << 4 | (v % 10));
}

struct Reader {
  BcdWork* out;
  bool negative = false;
  bool in_exponent = false;
  bool exp_negative = false;
  bool point = false;
  bool any_digit = false;  // a digit, zero or not, before the exponent part
  int digits = 0;        // significant digits seen
  int int_digits = 0;    // of them before the point
  int frac_zeros = 0;    // zeros after the point before the first significant digit
  int exp_value = 0;
  int exp_digits = 0;    // significant exponent digits

  void store_digit(int v) {
    if (digits < 15) bcd_set_nibble(out->bytes, digits + 1, static_cast<unsigned>(v));
    ++digits;
    if (!point) ++int_digits;
  }
  // The exponent accumulator A = e + 1000 of the mantissa alone.
  int mantissa_a() const {
    if (int_digits > 0) return 1000 + int_digits - 1;
    return 1000 - (frac_zeros + 1);
  }
  void sign_only() {
    std::memset(out->bytes + 10, 0, 2);
    bcd_set_exp_word(out, negative ? kBcdSignBit : 0);
  }
};

}  // namespace

int num_parse_text(const char* text, BcdWork* out, size_t len) {
  std::memset(out->bytes, 0, sizeof out->bytes);
  Reader r{out};
  const uint8_t* s = reinterpret_cast<const uint8_t*>(text);
  size_t i = 0;
  auto at = [&](size_t k) -> uint8_t { return k < len ? s[k] : 0; };
  // Stops at the zero byte or the caller's length.
  for (; i < len && s[i] != 0; ++i) {
    uint8_t c = s[i];
    if (c == '\n' || c == '+' || c == ' ') continue;
    if (c == kLeadPair && at(i + 1) == kPairPlus) {
      ++i;
      continue;
    }
    bool minus = c == '-' || (c == kLeadPair && at(i + 1) == kPairMinus);
    if (minus) {
      if (c == kLeadPair) ++i;
      if (r.in_exponent) r.exp_negative = true;
      else r.negative = true;
      continue;
    }
    if (r.in_exponent) {
      if (c < '0' || c > '9') break;
      if (c == '0' && r.exp_digits == 0) continue;
      if (++r.exp_digits == 4) {
        // An exponent of four digits: zero when negative, else no exponent.
        if (r.exp_negative) std::memset(out->bytes, 0, sizeof out->bytes);
        else r.sign_only();
        return 1;
      }
      r.exp_value = r.exp_value * 10 + (c - '0');
      continue;
    }
    if (c == 'E' || c == 'e') {
      r.in_exponent = true;
      if (r.digits == 0 && !r.any_digit) {
        bcd_set_nibble(out->bytes, 1, 1);  // "E5" reads as 1E5
        r.digits = 1;
        r.int_digits = 1;
      }
      continue;
    }
    if (c == '.') {
      r.point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    r.any_digit = true;
    if (c == '0' && r.digits == 0) {
      if (at(i + 1) == kLeadStop && at(i + 2) == kStopSecond) {
        std::memset(out->bytes, 0, sizeof out->bytes);
        r.sign_only();
        return 1;
      }
      if (r.point) ++r.frac_zeros;
      continue;
    }
    r.store_digit(c - '0');
  }
  if (r.digits == 0) {
    std::memset(out->bytes, 0, sizeof out->bytes);
    return 1;
  }
  int a = r.mantissa_a() + (r.exp_negative ? -r.exp_value : r.exp_value);
  if (a < 1) {
    std::memset(out->bytes, 0, sizeof out->bytes);
    return 1;
  }
  if (a >= 2000) {
    r.sign_only();
    return 1;
  }
  uint16_t w = bcd_of(a);
  if (r.negative) w = static_cast<uint16_t>(w + kBcdSignBit);
  bcd_set_exp_word(out, w);
  if ((out->bytes[0] & 0xF) == 0) bcd_set_exp_word(out, 0);
  return 1;
}

BcdReal num_real_from_text(const char* text) {
  BcdWork work = {};
  num_parse_text(text, &work);
  BcdReal r = {};
  num_from_work(&work, &r);
  return r;
}
