// The cursor records a popup saves and restores.
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_cursor.h"
#include "host/core/host_screen.h"

GraphCursorState g_graph_cursor = {0, 0, 0};

namespace {
// Turns the cursor's kind value into the code that disp_set_cursor_kind is given on restore. Kinds
// not listed share code 0, so the difference between them is not kept.
int32_t kind_code(uint32_t kind) {
  switch (kind) {
    case 8: return 5;
    case 16: return 6;
    case 17: return 7;
    case 18: return 9;
    case 20: return 10;
    case 24: return 11;
    case 64: return 12;
    default: return 0;
  }
}
}  // namespace

void disp_save_cursor(CursorState* state) {
  // -1 records a cursor that was off, since 0 is already a kind code.
  state->kind_code = g_cursor.on == 1 ? kind_code(g_cursor.kind) : -1;
  state->column = static_cast<uint32_t>(g_cursor.column + 1);
  state->row = static_cast<uint32_t>(g_cursor.row + 1);
  state->pixel_mode = g_cursor.pixel_mode;
}

// Adds the pixel extent, which disp_save_cursor leaves unset and a restore in pixel mode reads.
void popup_save_cursor(CursorState* state) {
  disp_save_cursor(state);
  state->px_top = static_cast<uint32_t>(g_cursor.px_top.load());
  state->px_height = static_cast<uint32_t>(g_cursor.px_height.load());
}

void disp_restore_cursor(const CursorState* state) {
  if (state->pixel_mode) {
    // Takes back the 1 added on saving; in this mode column and row are pixel positions.
    int32_t x = static_cast<int32_t>(state->column) - 1, y = static_cast<int32_t>(state->row) - 1;
    g_cursor.column = x;
    g_cursor.row = y;
    // A cell outside 21 columns by 8 rows leaves the position as it is, but the kind below is
    // still restored.
    host_set_cursor_px(x, static_cast<int32_t>(state->px_top), y, static_cast<int32_t>(state->px_height));
  } else if (state->column >= 1 && state->column <= 21 && state->row >= 1 && state->row <= 8) {
    disp_set_cursor(static_cast<int>(state->column) - 1, static_cast<int>(state->row) - 1);
  }
  if (state->kind_code == -1)
    g_cursor.on = 0;
  else
    disp_set_cursor_kind(state->kind_code);
  // Written last, so the saved mode stands whatever the calls above do to it.
  g_cursor.pixel_mode = state->pixel_mode;
}

void disp_cursor_off() { g_cursor.on = 0; }
