// The cell editor's input line: a value typed or edited in the bottom row
// and stored into the element under the cursor on EXE.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/graph/fmem/fmem.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/video_memory.h"
#include "firmware/sheetapp/matedit/medit_internal.h"
#include "firmware/sheetapp/valueline/edit_line.h"
#include "firmware/sheetapp/valueline/value_line.h"
#include "firmware/storage/matrices/matrices.h"
#include "registry/error_codes.h"

namespace {
MatrixEditorState& st = g_medit.st;
constexpr int kLineY = 144, kFirstColumn = 1, kLastColumn = 21;
constexpr uint16_t kInputFamiliesOff = 0x60;
constexpr uint32_t kLastMenuValue = 30000;
constexpr int kFmemRedraw = -5;
TableEditLine g_line;

// EXE on a line that is not empty: the answer, or 1 to go on typing.
int store(int mode) {
  CalcValue value;
  if (!table_line_evaluate(&g_line, &value)) return 1;
  // An element is one number.
  if (val_kind(value.b) != ValKind::Scalar) {
    val_release(&value);
    err_report(ERR_INVALID_TYPE);
    return 1;
  }
  if (var_mat_store_element(static_cast<uint8_t>(st.code), static_cast<uint32_t>(st.row),
                            static_cast<uint32_t>(st.column), &value, medit_matrix_flag(mode)) != 0) {
    err_report(ERR_MEMORY);
    return MEDIT_NOT_STORED;
  }
  return MEDIT_STORED;
}

int run_keys(int mode, uint32_t* key) {
  bool family_open = false;  // OPTN or VARS: the next EXIT only closes it
  for (;;) {
    const uint32_t code = table_line_key(&g_line, true);
    if (code == 0) continue;
    switch (code) {
      case KEY_OPTN:
      case KEY_VARS:
        family_open = true;
        break;
      case KEY_EXIT:
        if (!family_open) return MEDIT_NOT_STORED;
        family_open = false;
        break;
      case KEY_QUIT:
        return MEDIT_QUIT;
      case KEY_FMEM:
      case KEY_FMEM_STORE:
      case KEY_FMEM_RECALL:
        disp_fill_rect_area(378, 0, 383, 167, 1, 7);
        if (fmem_popup_input(code, g_line.buf, &g_line.cursor, g_line.capacity) == kFmemRedraw) medit_draw_screen(mode);
        break;
      case KEY_EXE: {
        if (g_line.buf[0] == 0) return MEDIT_EMPTY;
        const int r = store(mode);
        if (r != 1) return r;
        break;
      }
      default:
        if (code <= kLastMenuValue) {
          *key = code;
          return MEDIT_COMMAND;
        }
        break;
    }
  }
}

// Typing starts with the typed code, editing with the element's text:
// false when the element cannot be read.
bool start(int mode, int editing, uint32_t key) {
  table_line_start(&g_line, kEditLineMost, kLineY, kFirstColumn, kLastColumn);
  if (!editing) {
    if (key != 13 && key != 14) table_line_put(&g_line, key);
    return true;
  }
  CalcValue value;
  {
    // The element as it is kept, surd and pi forms included: the line shows
    // its decimal text, and confirming that stores the same bytes.
    const ExactFormScope as_kept(true);
    if (var_mat_get(static_cast<uint8_t>(st.code), &value, static_cast<uint32_t>(st.row),
                    static_cast<uint32_t>(st.column), medit_matrix_flag(mode)) != 0)
      return false;
  }
  table_line_set_value(&g_line, &value);
  return true;
}
}  // namespace

int medit_input_cell(int typing, uint32_t* key) {
  const int mode = g_medit.mode;
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kInputFamiliesOff;
  fkey_open_level(MEDIT_MENU_EMPTY);
  fkey_draw_bar();
  const int answer = start(mode, !typing, *key) ? run_keys(mode, key) : MEDIT_NOT_STORED;
  fkey_close_level();
  g_fkey_family_disable = families;
  disp_cursor_off();
  // A stored value moves the cursor on, but from the last cell.
  if (answer == MEDIT_STORED && !(st.row == st.rows && st.column == st.columns)) medit_move_cursor(KEY_RIGHT);
  return answer;
}
