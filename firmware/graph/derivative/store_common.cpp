// What the point stores share: the letters and the slopes' error values.
#include <cstring>

#include "firmware/graph/coords/plot_real.h"
#include "firmware/graph/derivative/trace_store.h"
#include "firmware/graph/derivative/trace_store_internal.h"
#include "firmware/storage/letters/letters.h"

using namespace plot_real;

// An error value leaves the letter with its previous content.
void trace_store_letter(uint8_t letter, const BcdReal& value) {
  if (is_error(value)) return;
  uint8_t v[kLetterValueSize] = {};
  std::memcpy(v, value.bytes, 12);
  var_set_letter(letter, v);
}

// The slope receives the error mark in every case. The return value tells whether to go on: 0 for
// a tolerated code, otherwise the code itself.
int trace_slope_error(BcdReal* slope, int code) {
  *slope = BcdReal{};
  slope->bytes[0] = 0xF0, slope->bytes[1] = static_cast<uint8_t>(code);
  return gscr_slope_error_tolerated(static_cast<uint16_t>(code)) ? 0 : code;
}

BcdReal trace_slope_ratio(const BcdReal& a, const BcdReal& b) {
  // A rise of 2 over a run of 0 is marked as a vertical slope, while 0 over 0 goes on to the
  // ordinary division.
  if (is_zero(b) && !is_zero(a)) {
    BcdReal mark = {};
    trace_slope_error(&mark, kGscrVerticalSlope);
    return mark;
  }
  return op(a, kDiv, b);
}
