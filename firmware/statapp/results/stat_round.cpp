// The display rounding of result values and their text on the result line.
#include <cstring>

#include "firmware/format/result/fmt_result.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/statapp/results/stat_results.h"
#include "firmware/statapp/results/stat_screen_frame.h"

namespace {
// Counts, df and the discrete inverses are whole numbers, and six digits of
// 955816845 would show another count: a whole number of up to ten digits
// (nine beside the minus sign) fits the line as it is.
bool shown_whole(const BcdReal* x) {
  const bool negative = num_sign(x) == kNum3FirstGreater;  // 0 above x
  return num_is_integer(x) && num_exponent(x) < (negative ? 9 : 10);
}
}  // namespace

BcdReal* stat_round_for_display(const BcdReal* in, BcdReal* out) {
  if (num_is_error_value(in) || shown_whole(in)) {
    *out = *in;
    return out;
  }
  const int e = num_exponent(in);
  int digits = e >= -2 && e <= 5 ? 10 : 6;
  if (num_sign(in) == 2) --digits;  // the minus sign takes a digit's place
  // num_round_digits keeps one digit fewer than it is asked for.
  num_round_digits(in, static_cast<int16_t>(digits + 1), out);
  return out;
}

void stat_result_value_text(const BcdReal* value, char* out, int size) {
  BcdReal shown;
  stat_round_for_display(value, &shown);
  if (num_is_error_value(&shown)) {
    stat_text_join(out, size, "ERROR");  // as every value field shows one
    return;
  }
  CalcValue cv = {};
  std::memcpy(cv.b, shown.bytes, sizeof shown.bytes);
  // The whole rounded value as a Norm 1 result line shows it: the
  // ten-character form field would cut ten significant digits short.
  char text[kFmtTextSize] = {};
  stat_text_join(out, size, fmt_value_norm1(&cv, text) ? text : "");
}
