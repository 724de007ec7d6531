#pragma once
// Working values for the statistics tests: from words (decimal text, ERR<c>,
// INF, -INF, UNDEF, TRUE), and finite ones as long doubles for tolerances.
#include <cmath>
#include <string>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/text/num_text.h"
#include "firmware/number/work/num_work.h"

inline BcdWork work(const std::string& text) {
  BcdWork w{};
  auto tagged = [&](uint8_t tag, uint16_t word) {
    w.bytes[0] = static_cast<uint8_t>(tag << 4);
    bcd_set_exp_word(&w, word);
    return w;
  };
  if (text == "INF") return tagged(kBcdTagInfinity, kBcdExpOne);
  if (text == "-INF") return tagged(kBcdTagInfinity, kBcdExpOne + kBcdSignBit);
  if (text == "UNDEF") return tagged(kBcdTagUndefined, 0);
  if (text == "TRUE") return tagged(kBcdTagTrue, 0);
  if (text.rfind("ERR", 0) == 0) {
    num_work_set_error(&w, static_cast<uint16_t>(std::stoi(text.substr(3))));
    return w;
  }
  num_parse_text(text.c_str(), &w);
  return w;
}

// NaN for anything that is not a finite number.
inline long double number(const BcdWork& w) {
  if (bcd_classify(&w) != kBcdClassFinite) return NAN;
  long double digits = 0;
  for (int k = 1; k <= 15; ++k) digits = digits * 10 + bcd_nibble(w.bytes, k);
  if (digits == 0) return 0;
  const long double v = digits * std::pow(10.0L, bcd_exponent_of(bcd_exp_ptr(&w)) - 14);
  return bcd_word_negative(bcd_exp_word(&w)) ? -v : v;
}
