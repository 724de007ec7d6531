// A new memo on the current strip: its colour chosen, then typed in the
// box over the document.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/noterra/memo/notr_memo.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/screen/popup/popup_frame.h"
#include "registry/error_codes.h"

namespace {
constexpr int kBoxSlot = 1;
// The new memo and the cursor as they were: kept off the stack, which a
// key wait may leave for good.
NotrMemoBuffer g_new_memo;
CursorState g_saved_cursor;
}  // namespace

int notr_memo_add(NotrLineBuffer* line, NotrStripDesc* desc) {
  if (notr_desc_kind(*desc) & kNotrMemoBit) {
    err_report(ERR_ONLY_ONE_MEMO);
    return static_cast<int>(ERR_ONLY_ONE_MEMO);
  }
  if (!line->text[0]) return 0;
  const int choice = notr_memo_colour_popup();
  if (!choice) return 1;
  disp_save_cursor(&g_saved_cursor);
  disp_cursor_off();
  std::memset(&g_new_memo, 0, sizeof g_new_memo);
  g_new_memo.color = notr_memo_colour_of(choice);
  g_new_memo.flag = 1;
  const NotrMemoSlot box = notr_memo_box_slot(kBoxSlot);
  notr_memo_box_draw(box.x2, box.x1, box.y1, box.y2, &g_new_memo, kBoxSlot, 0);
  notr_memo_box_edit(line, &g_new_memo, desc, g_notr_state.cur_strip, kBoxSlot);
  disp_restore_cursor(&g_saved_cursor);
  notr_redraw_document(1, kNotrNoMemoColor, 0);
  return 0;
}
