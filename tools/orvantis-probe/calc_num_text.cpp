/*
 * Turns 12 stored bytes into number text: they are copied, unpacked into the working form and
 * formatted, and unless exact text is asked for, a moderate exponent is then spread into
 * positional digits.
 */
#include "tools/orvantis-probe/calc_num_text.h"

#include <cstring>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"
#include "tools/bcdtool/bcdtool_value_text.h"

namespace {
// D.DDDE<e> as positional digits while the exponent is moderate.
std::string positional(const std::string& t) {
  const size_t e = t.find('E');
  if (e == std::string::npos) return t;
  const int exp = std::stoi(t.substr(e + 1));
  const bool negative = t[0] == '-';
  std::string digits;
  for (char c : t.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
    if (c != '.') digits += c;
  // Outside -10 to 14 the text stays as it came, so `1E-12` keeps its exponent.
  if (exp < -10 || exp > 14) return t;
  std::string out;
  if (exp < 0) {
    // `1.5E-3` has the digits 15 and gets two zeros in front: `0.0015`.
    out = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
  } else {
    if (digits.size() < static_cast<size_t>(exp) + 1) digits.append(static_cast<size_t>(exp) + 1 - digits.size(), '0');
    out = digits.substr(0, static_cast<size_t>(exp) + 1);
    if (digits.size() > static_cast<size_t>(exp) + 1) out += "." + digits.substr(static_cast<size_t>(exp) + 1);
  }
  return (negative ? "-" : "") + out;
}
}  // namespace

std::string calc_num_text(const uint8_t* part, bool exact) {
  BcdReal r;
  std::memcpy(r.bytes, part, 12);
  // The top bit may be the complex mark rather than part of the number, so it is cleared unless
  // the byte marks an error.
  r.bytes[0] &= r.bytes[0] == kValErrorByte ? 0xFF : 0x7F;
  BcdWork w;
  if (exact) {
    num_to_work_exact(&r, &w);
    return bcdtool_value_text(&w);
  }
  num_to_work(&r, &w);
  return positional(bcdtool_value_text(&w));
}
