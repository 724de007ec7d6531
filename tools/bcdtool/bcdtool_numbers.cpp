// Exact reading and printing of decimal records.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "tools/bcdtool/bcdtool.h"

// Turns typed decimals and hex into packed decimal records, and prints extended records as
// decimals. A number is split by parse_decimal into sign, significant digits and exponent, which
// build_ext writes as nibbles and an exponent word; the working form is packed from that. Text
// after x: gives the record's bytes directly. A nonzero number with too many digits or an exponent
// beyond 999 either way is refused, not rounded.
static int hexval(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Skips the two characters of the prefix, which the callers have checked. The length must fit
// exactly: 26 characters for 12 bytes. A bad digit midway leaves the earlier bytes written.
static bool parse_hex(const std::string& s, uint8_t* out, size_t nbytes) {
  if (s.size() != 2 + 2 * nbytes) return false;
  for (size_t i = 0; i < nbytes; ++i) {
    int h = hexval(s[2 + 2 * i]), l = hexval(s[3 + 2 * i]);
    if (h < 0 || l < 0) return false;
    out[i] = static_cast<uint8_t>(h * 16 + l);
  }
  return true;
}

// [-]digits[.digits][E|e[+|-]digits] into sign, significant digits, exponent
// of the first digit. Zero gives an empty digit string.
static bool parse_decimal(const std::string& s, bool* neg, std::string* digits, long* exp10) {
  size_t i = 0;
  *neg = false;
  if (i < s.size() && s[i] == '-') { *neg = true; ++i; }
  std::string all;
  // Counts the digits before the decimal point; -1 means that no point has been seen, which is how
  // a second one is caught.
  long point = -1;
  size_t start = i;
  while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) {
    if (s[i] == '.') {
      if (point >= 0) return false;
      point = static_cast<long>(all.size());
    } else {
      all += s[i];
    }
    ++i;
  }
  if (all.empty() || i == start) return false;
  if (point < 0) point = static_cast<long>(all.size());
  long e = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    bool eneg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) { eneg = s[i] == '-'; ++i; }
    size_t es = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      // Further digits are read but not added once e reaches 100000, so a long exponent cannot
      // overflow.
      if (e < 100000) e = e * 10 + (s[i] - '0');
      ++i;
    }
    if (i == es) return false;
    if (eneg) e = -e;
  }
  if (i != s.size()) return false;
  size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) {
    digits->clear();
    *exp10 = 0;
    return true;
  }
  // Zeros at both ends are cut and the exponent is counted from the first digit kept. 0.0250 gives
  // all = 00250, point = 1 and first = 2, so the digits are 25 and the exponent is 1 - 2 - 1 = -2.
  size_t last = all.find_last_not_of('0');
  *digits = all.substr(first, last - first + 1);
  *exp10 = point - static_cast<long>(first) - 1 + e;
  return true;
}

static bool build_ext(const std::string& s, size_t max_digits, BcdExt* out) {
  bool neg;
  std::string digits;
  long e;
  if (!parse_decimal(s, &neg, &digits, &e)) return false;
  // Clears the nibbles that no digit reaches. Zero stays all zeros, and its sign is dropped: -0
  // reads as 0.
  std::memset(out->bytes, 0, 16);
  if (digits.empty()) return true;
  if (digits.size() > max_digits || e < -999 || e > 999) return false;
  for (size_t k = 0; k < digits.size(); ++k) bcd_set_nibble(out->bytes, static_cast<int>(k) + 1, digits[k] - '0');
  // The exponent is stored plus 1000, one decimal digit per nibble: -2 gives 998 and the word
  // 0x0998, 3 gives 0x1003. The lowest, -999, gives 1, so a nonzero number never gets the word 0
  // that marks zero.
  unsigned v = static_cast<unsigned>(e + 1000);
  uint16_t w = static_cast<uint16_t>(((v / 1000) << 12) | ((v / 100 % 10) << 8) | ((v / 10 % 10) << 4) | (v % 10));
  if (neg) w = static_cast<uint16_t>(w + kBcdSignBit);
  bcd_set_exp_word(out, w);
  return true;
}

bool bcdtool_parse_ext(const std::string& s, BcdExt* out) {
  if (s.rfind("x:", 0) == 0) {
    std::memset(out->bytes, 0, 16);
    // 32 hex digits are a whole extended record; any other length must be the 24 digits of a
    // working record, which is then unpacked.
    if (s.size() == 2 + 32) return parse_hex(s, out->bytes, 16);
    BcdWork w;
    if (!parse_hex(s, w.bytes, 12)) return false;
    bcd_unpack(&w, out);
    return true;
  }
  return build_ext(s, 23, out);
}

bool bcdtool_parse_work(const std::string& s, BcdWork* out) {
  if (s.rfind("x:", 0) == 0) return parse_hex(s, out->bytes, 12);
  BcdExt e;
  if (!build_ext(s, 15, &e)) return false;
  bcd_pack(&e, out);
  return true;
}

std::string bcdtool_format_ext(const BcdExt* x, int ndigits) {
  unsigned tag = bcd_tag(x);
  uint16_t w = bcd_exp_word(x);
  if (tag != kBcdTagNumber) {
    // Tested first, so a non-number tag with this bit set prints as an infinity, its sign taken
    // from the exponent word.
    if (tag & 0x4) return w >= kBcdSignBit ? "-INF" : "+INF";
    if (tag == kBcdTagUndefined) return "UNDEF";
    return "TAG " + std::to_string(tag);
  }
  if (w == 0 || w == kBcdSignBit) return "0";
  std::string out;
  if (w >= kBcdSignBit) out += '-';
  static const char hex[] = "0123456789ABCDEF";
  // Digits are cut at ndigits without rounding, and trailing zeros stay: 2.5 with ndigits 3 prints
  // 2.50E0. The hex table shows a nibble above 9 as a letter.
  for (int k = 1; k <= ndigits; ++k) {
    out += hex[bcd_nibble(x->bytes, k)];
    if (k == 1) out += '.';
  }
  out += 'E';
  out += std::to_string(bcd_exponent_of(bcd_exp_ptr(x)));
  return out;
}
