// The document view's scroll bar: the whole document's rows against the
// 168 shown, and the column it stands in.
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/textdraw/notr_textdraw.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/scrollbar/scroll_bar.h"
#include "firmware/screen/video_memory.h"
#include "host/core/host_message.h"

namespace {
constexpr int kViewRows = 168;
constexpr int kBarX = 378;
constexpr int kBarWidth = 6;
}  // namespace

void notr_draw_scrollbar() {
  const NotrState& s = g_notr_state;
  int32_t total = 0;
  for (int32_t i = 0; i < s.strip_count; ++i) total += notr_strip_height(i);
  if (total < 1) total = 1;
  // The first strip from the current one upwards whose top is at or above
  // the view's top: the rows above it, less its own top, lie above the view.
  int32_t n = s.cur_strip, top = s.cur_strip_y;
  while (n > 0 && top >= 1) top -= notr_strip_height(--n);
  int32_t above = -top;
  for (int32_t i = 0; i < n; ++i) above += notr_strip_height(i);
  ScrollBarDesc bar = {};
  bar.range_start = 0;
  bar.range_end = total;
  bar.visible = kViewRows;
  bar.position = above;
  bar.x = kBarX;
  bar.y = 0;
  bar.height = kViewRows;
  bar.width = kBarWidth;
  disp_draw_scrollbar(&bar);
}

void notr_clear_scrollbar() {
  disp_fill_rect_area(kBarX, 0, kScreenWidth - 1, kViewRows - 1, 1, 7);
  // Firmware draws only into the video memory; the host repaints the rows.
  HostRowRange rows{kWorkTop, kWorkTop + kViewRows - 1};
  host_send_message(HM_REPAINT_ROWS, 0, reinterpret_cast<intptr_t>(&rows));
}
