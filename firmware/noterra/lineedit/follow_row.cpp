// Keeping the cursor's row inside the view while a strip is edited.
#include "firmware/noterra/lineedit/notr_lineedit.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/view/notr_view.h"

int g_notr_cursor_view_row = 0;

namespace {
constexpr int kTopMargin = 25, kBottomMargin = 118, kStep = 26;
}

int notr_follow_cursor_row(uint32_t kind, int height) {
  int& y = g_notr_state.cur_strip_y;
  const int before = y;
  const int r = g_notr_cursor_view_row;
  if (r < 0) y -= r;
  if (r > kNotrCursorRowLimit) y += kNotrCursorRowLimit - r;
  if ((kind & ~kNotrMemoBit) != kNotrKindLine) {
    // Other strips keep a margin above and below the cursor's row.
    if (r < kTopMargin && y < 0) y = y >= -kTopMargin ? 0 : y + kTopMargin;
    const int overhang = y + height - kNotrViewRows;
    if (r > kBottomMargin && overhang > 0) y = overhang <= kStep ? kNotrViewRows - height : y - kStep;
  }
  return y != before ? 1 : 0;
}
