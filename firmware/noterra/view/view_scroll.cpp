// Keeping the current strip in view: a strip running past an edge is
// brought back, and the document's ends sit on the view's edges when the
// document is shorter than the view there.
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/view/notr_view.h"

void notr_scroll_to_current(int clamp) {
  NotrState& s = g_notr_state;
  if (s.strip_count <= 0) return;
  const int32_t cur = s.cur_strip;
  if (cur > 0 && notr_strip_kind(cur - 1) == kNotrKindTitle && s.cur_strip_y == 24) return;
  const int h = notr_strip_height(cur);
  if (h > kNotrViewRows && s.cur_strip_y < 1 && s.cur_strip_y + h >= kNotrViewRows) return;

  if (notr_strip_kind(cur) != kNotrKindLine) {
    int top = s.cur_strip_y;
    if (s.cur_strip_y + h > kNotrViewRows) top = h <= kNotrViewRows ? kNotrViewRows - h : 0;
    if (s.cur_strip_y < 0 && clamp) top = 0;
    if (s.cur_strip_y + h > kNotrViewRows || (s.cur_strip_y < 0 && clamp)) s.cur_strip_y = top;
  }

  // The document's end sits on row 168 when it would end above it.
  int bottom = s.cur_strip_y;
  int32_t n = cur;
  for (; n < s.strip_count && bottom < kNotrViewRows; ++n) bottom += notr_strip_height(n);
  if (n == s.strip_count && bottom < kNotrViewRows) s.cur_strip_y += kNotrViewRows - bottom;

  // Its start sits on row 0 when there is room above strip 0.
  int top = s.cur_strip_y;
  for (n = cur; n > 0 && top >= 1; --n) top -= notr_strip_height(n - 1);
  if (n == 0 && top > 0) s.cur_strip_y -= top;
}
