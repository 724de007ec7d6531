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
const uint8_t* bytes(const char* text) { return reinterpret_cast<const uint8_t*>(text); }
}  // namespace

int notr_memo_char_width(unsigned code) {
  char name[kTokenTextSize + 2] = {};
  input_token_text(name, code);
  const int w = font_string_width(name, FONT_WORD_MEDIUM);
  return w > 0 ? w : 0;
}

int notr_memo_wrap_count_rows(const char* text) {
  if (!text) return 0;
  return walk_rows(kPixels, bytes(text), [](int, const WrapRow&) { return true; });
}

int notr_memo_wrap_is_dropped_blank(const char* text, int offset) {
  if (!text) return 0;
  int dropped = 0;
  walk_rows(kPixels, bytes(text), [&](int, const WrapRow& row) {
    if (row.how == ROW_DROPPED_BLANK && row.end == offset) dropped = 1;
    return !dropped && row.start <= offset;
  });
  return dropped;
}

int notr_memo_wrap_offset_to_pos(const char* text, int offset, int* x, int* row) {
  *x = 0;
  *row = 0;
  if (!text) return 0;
  const uint8_t* t = bytes(text);
  return walk_rows(kPixels, t, [&](int index, const WrapRow& r) {
    if (offset == r.start && index > 0) {  // behind a row's end, at the next row's start
      *x = 0;
      *row = index;
    } else if (offset > r.start && offset <= r.end) {
      int width = 0;
      for (int p = r.start; p < offset; p += char_size(t, p)) width += kPixels.of(t, p);
      const bool to_next = width >= kNotrMemoCursorWrapX || (offset == r.end && r.how == ROW_AT_BREAK);
      *x = to_next ? 0 : width;
      *row = to_next ? index + 1 : index;
    }
    return true;
  });
}

int notr_memo_wrap_row_span(const char* text, int row, int* start, int* end) {
  *start = *end = 0;
  if (!text || row < 0) return 0;
  int found = 0;
  walk_rows(kPixels, bytes(text), [&](int index, const WrapRow& r) {
    if (index != row) return index < row;
    *start = r.start;
    *end = r.end;
    found = 1;
    return false;
  });
  return found;
}
