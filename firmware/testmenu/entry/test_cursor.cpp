// The cursor a test screen found, saved and put back when it leaves.
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/video_memory.h"
#include "firmware/testmenu/entry/test_menu.h"

namespace {
uint32_t clamp_to(uint32_t one_based, int32_t last) {
  int64_t v = static_cast<int64_t>(one_based) - 1;
  if (v < 0) v = 0;
  if (v > last) v = last;
  return static_cast<uint32_t>(v + 1);
}
}  // namespace

void test_save_cursor(CursorState* state) { popup_save_cursor(state); }

void test_restore_cursor(const CursorState* state) {
  CursorState s = *state;
  // A graphic cursor comes back inside the work area, wherever it was.
  if (s.pixel_mode) {
    s.column = clamp_to(s.column, kScreenWidth - 1);
    s.row = clamp_to(s.row, kWorkHeight - 1);
  }
  disp_restore_cursor(&s);
}
