// The detail editor's view: eight wrapped rows, the pixel cursor and the
// scroll bar over all rows.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/noterra/memo/notr_memo.h"
#include "firmware/noterra/memodetail/notr_memodetail.h"
#include "firmware/noterra/wrap/notr_wrap.h"
#include "firmware/screen/scrollbar/area_fill.h"
#include "firmware/screen/scrollbar/scroll_bar.h"
#include "host/core/host_screen.h"

namespace {
// Redraws the detail editor from the memo text and its view state. The view is first moved to
// follow the cursor, because the rows, the pixel cursor and the scroll bar drawn after it all
// depend on top_row.
constexpr int kViewLast = 167;
constexpr int kLastCursorY = kNotrMemoFirstRowY + kNotrMemoRowPitch * (kNotrMemoViewRows - 1);  // 148
constexpr int kBarX = 378, kBarWidth = 6, kViewHeight = 168;
constexpr int kCursorHeight = 16;
constexpr uint8_t kInsertMode = 2;
constexpr int kWhite = 7;

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
}  // namespace

void notr_memo_detail_draw(const char* text, NotrMemoDetailView* v) {
  notr_memo_detail_follow(text, v);
  area_fill_clipped(0, 0, 383, kViewLast, kWhite);
  for (int k = 0; k < kNotrMemoViewRows; ++k) {
    int start = 0, end = 0;
    if (!notr_memo_wrap_row_span(text, v->top_row + k, &start, &end)) break;
    // The line drawer runs to the end of the text it is given, so each row is copied into a zeroed
    // buffer of its own that ends where the row does.
    char row[kNotrTextBuffer + 1] = {};
    std::memcpy(row, text + start, static_cast<size_t>(end - start));
    notr_memo_line_draw(row, 0, 0, kNotrMemoFirstRowY + kNotrMemoRowPitch * k, kNotrMemoWrapWidth, 0, 0);
  }
  g_setup_record[SETUP_INSERT] = kInsertMode;
  disp_cursor_from_shift();
  int x = 0, row = 0;
  const int rows = notr_memo_wrap_offset_to_pos(text, v->cursor, &x, &row);
  int y = kNotrMemoFirstRowY + kNotrMemoRowPitch * (row - v->top_row);
  // A y of 149 to 167 is pulled up to 148, where the 16-pixel cursor ends at 163, inside the view.
  if (y < kViewHeight && y > kLastCursorY) y = kLastCursorY;
  host_set_cursor_px(clamp(x, 0, 383), clamp(y, 0, 191), clamp(y, 0, 191), kCursorHeight);
  ScrollBarDesc bar = {};
  // Range, visible part and position are all in pixels, one row pitch for each text row.
  bar.range_end = (rows + 1) * kNotrMemoRowPitch;
  bar.visible = kViewHeight;
  bar.position = v->top_row * kNotrMemoRowPitch;
  bar.x = kBarX;
  bar.y = 0;
  bar.height = kViewHeight;
  bar.width = kBarWidth;
  disp_draw_scrollbar(&bar);
}
