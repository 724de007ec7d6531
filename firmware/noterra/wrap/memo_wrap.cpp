// The memo wrap: the text strips' walker measuring pixels instead of
// columns, so the detail editor's rows, cursor and scroll bar agree.
#include "firmware/noterra/wrap/notr_wrap.h"
#include "firmware/noterra/wrap/wrap_walker.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/tokens/token_text.h"

namespace notr_wrap_detail {
int PixelMeasure::of(const uint8_t* t, int at) const { return notr_memo_char_width(char_code(t, at)); }
}  // namespace notr_wrap_detail

namespace {
using namespace notr_wrap_detail;
const PixelMeasure kPixels;
}  // namespace

int notr_memo_char_width(unsigned code) {
  char name[kTokenTextSize + 2] = {};
  input_token_text(name, code);
  const int w = font_string_width(name, FONT_WORD_MEDIUM);
  return w > 0 ? w : 0;
}

int notr_memo_wrap_count_rows(const char* text) { return count_rows(kPixels, bytes(text)); }

int notr_memo_wrap_is_dropped_blank(const char* text, int offset) {
  return is_dropped_blank(kPixels, bytes(text), offset);
}

int notr_memo_wrap_offset_to_pos(const char* text, int offset, int* x, int* row) {
  return offset_to_pos(kPixels, bytes(text), offset, x, row);
}

int notr_memo_wrap_row_span(const char* text, int row, int* start, int* end) {
  return row_span(kPixels, bytes(text), row, start, end);
}
