// The matrix viewer of Mat Ans and Vct Ans: the cell editor's screen and
// cursor, read-only.
#include <cstring>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/video_memory.h"
#include "firmware/sheetapp/ansview/ansview.h"
#include "firmware/sheetapp/ansview/ansview_internal.h"
#include "firmware/sheetapp/matedit/medit_internal.h"
#include "firmware/storage/matrices/matrices.h"

namespace {
// Shows an answer matrix or vector by driving the cell editor's state g_medit through the medit
// functions, in a loop that moves the cursor or hands the key to view_common_key. mview_open
// starts mview_run only when the answer has rows, and mode selects which answer both of them ask
// for.
constexpr uint8_t kAnswer = 0;
}  // namespace

uint32_t mview_run(int mode) {
  g_setup_record[SETUP_SIMP_STATE] = 0;
  MatrixEditor& e = g_medit;
  // g_medit is shared with the editor, so its old contents, a held line included, must go first.
  std::memset(&e, 0, sizeof e);
  e.mode = mode;
  uint32_t rows = 0, columns = 0;
  var_mat_dims(kAnswer, &rows, &columns, medit_matrix_flag(mode));
  e.st = {kAnswer, 1, 1, 1, 1, static_cast<int32_t>(rows), static_cast<int32_t>(columns)};
  for (;;) {
    medit_fill_value_line();
    disp_fill_rows(0, palette_colour(7));
    medit_draw_screen(mode);
    fkey_draw_bar();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) continue;
    // An arrow drops the held line so that the next pass shows the new cell; other keys keep it.
    const bool was_held = e.held;
    e.held = false;
    if (code == KEY_UP || code == KEY_DOWN || code == KEY_LEFT || code == KEY_RIGHT) {
      medit_move_cursor(code);
    } else {
      e.held = was_held;
      if (view_common_key(code, &e.value, e.value_line, &e.held) == VIEW_CLOSE) return code;
    }
  }
}

void mview_open(int mode, uint32_t* key) {
  view_enter();
  uint32_t rows = 0, columns = 0;
  if (var_mat_dims(kAnswer, &rows, &columns, medit_matrix_flag(mode)) == 0 && rows != 0) *key = mview_run(mode);
  view_leave();
}
