// The cell editor's loop: the value line, drawing, one key and its command.
#include <cstdio>
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/unit_popup/unit_popup.h"
#include "firmware/graph/fmem/fmem.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/menu_families/menus.h"
#include "firmware/noterra/textdraw/notr_textdraw.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/video_memory.h"
#include "firmware/sheetapp/matedit/medit.h"
#include "firmware/sheetapp/matedit/medit_internal.h"
#include "firmware/sheetapp/rowops/row_op_form.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "host/core/host_settings.h"
#include "registry/error_codes.h"

namespace {
// Runs the cell editor: each pass refreshes the value line, draws the screen, reads one key and
// decides whether to stay. A typed character opens the input line through input, while a control
// code goes to command. The two call each other, since EDIT opens the input line and a menu value
// pressed there comes back as a command. All of them work on g_medit, which start has to fill
// before the first pass.
MatrixEditor& e = g_medit;
constexpr uint16_t kEditorFamiliesOff = 100;
constexpr uint32_t kFmemInsert = 0xF91B;
constexpr int kFmemTyped = -5, kFmemLeave = -1;
constexpr int kLeave = 1;

// Sets the flag together with the text, because medit_fill_value_line would otherwise overwrite
// the line on the next pass.
void hold(const char* text) {
  str_copy_text(e.value_line, static_cast<int>(sizeof e.value_line), text);
  e.held = true;
}

// The input line's answer as the loop takes it: kLeave, or 0.
int input(int typing, uint32_t key);

// A vector keeps one row or one column: ROW INSERT and ADD need a single
// column, COLUMN INSERT and ADD a single row.
bool refused_in_vector(uint32_t command) {
  // Matrices are not limited, nor are the deletes. A vector of 1 row and 3 columns refuses ROW ADD
  // because columns is 3, but takes COLUMN ADD because rows is 1.
  if (e.mode != MEDIT_VECTOR) return false;
  if (command == MEDIT_ROW_INSERT || command == MEDIT_ROW_ADD) return e.st.columns >= 2;
  if (command == MEDIT_COLUMN_INSERT || command == MEDIT_COLUMN_ADD) return e.st.rows >= 2;
  return false;
}

// One control code: kLeave or 0.
int command(uint32_t code) {
  switch (code) {
    case KEY_UP:
    case KEY_DOWN:
    case KEY_LEFT:
    case KEY_RIGHT:
      medit_move_cursor(code);
      // The held text belonged to the element the cursor was on, so the line must be read afresh.
      e.held = false;
      return 0;
    case MEDIT_ROW_DELETE:
    case MEDIT_ROW_INSERT:
    case MEDIT_ROW_ADD:
    case MEDIT_COLUMN_DELETE:
    case MEDIT_COLUMN_INSERT:
    case MEDIT_COLUMN_ADD:
      // A refused command passes without a message. Otherwise the answer goes straight to
      // err_report, the 0 of a success included.
      if (!refused_in_vector(code)) err_report(static_cast<uint32_t>(medit_row_column_command(code)));
      e.held = false;
      return 0;
    case MEDIT_EDIT:
      medit_redraw_last_row(e.mode);
      // The key is only a filler here: in editing mode the line starts with the element's own text
      // and does not type it.
      return input(MEDIT_EDITING, KEY_RIGHT);
    case MEDIT_SWAP:
    case MEDIT_ROW_MUL:
    case MEDIT_ROW_MUL_ADD:
    case MEDIT_ROW_ADD_TO: {
      int error = 0;
      const RowOpTarget t = {static_cast<uint8_t>(e.st.code), medit_matrix_flag(e.mode),
                             static_cast<uint32_t>(e.st.rows), static_cast<uint32_t>(e.st.columns)};
      const int answer = medit_row_op_form(static_cast<int>(code), t, &error);
      if (answer == ROWOP_FORM_QUIT) return kLeave;
      if (answer == 0) err_report(static_cast<uint32_t>(error));
      e.held = false;
      return 0;
    }
    case KEY_XTHETAT:
      return input(MEDIT_TYPING, key_xthetat_token());
    case KEY_FMEM: {
      notr_clear_scrollbar();
      const int r = fmem_recall_popup();
      if (r == kFmemLeave) return kLeave;
      // The popup's answer is continued in the input line, with this code as its first key.
      if (r == kFmemTyped) return input(MEDIT_TYPING, kFmemInsert);
      return 0;
    }
    case KEY_SETUP:
      app_setup_screen("@MAT", nullptr);
      return 0;
    case KEY_EXIT:
    case KEY_QUIT:
      return kLeave;
    default:
      break;
  }
  if (table_is_convert_key(code)) {
    static char text[kTableValueLine];
    // Converts the element last read into e.value. When no conversion results, the value line
    // stays as it was.
    if (table_convert_value(code, &e.value, text)) hold(text);
  } else if (unit_popup_key(code) && host_exam_state.load() != EXAM_ON) {
    unit_popup_convert_key(code);
  }
  return 0;
}

int input(int typing, uint32_t key) {
  const int answer = medit_input_cell(typing, &key);
  // On MEDIT_COMMAND the input line has written the menu value into key, replacing the one it was
  // started with.
  if (answer == MEDIT_COMMAND) return command(key);
  // EXE on an empty line is not in this list, so a held text stays after it.
  if (answer == MEDIT_STORED || answer == MEDIT_NOT_STORED) e.held = false;
  return answer == MEDIT_QUIT ? kLeave : 0;
}

bool start(int mode, int code) {
  g_setup_record[SETUP_SIMP_STATE] = 0;
  std::memset(&e, 0, sizeof e);
  e.mode = mode;
  // Window and cursor start at element 1, 1. The sizes stay 0 until the dimensions have been read
  // below.
  e.st = {code, 1, 1, 1, 1, 0, 0};
  uint32_t rows = 0, columns = 0;
  // An item without rows counts as missing. The false answer skips the caller's loop but not its
  // clean-up.
  if (var_mat_dims(static_cast<uint8_t>(code), &rows, &columns, medit_matrix_flag(mode)) != 0 || rows == 0) {
    err_report(ERR_NO_DATA);
    return false;
  }
  e.st.rows = static_cast<int32_t>(rows), e.st.columns = static_cast<int32_t>(columns);
  return true;
}
}  // namespace

void medit_edit_matrix(int mode, int code) {
  int16_t contexts[FAM_COUNT];
  // The contexts and the family mask are saved before the menus are built and put back after the
  // loop, also when start fails, so the list gets its own keys again.
  fkey_get_contexts(contexts);
  fkey_build_optn_menus(1);
  fkey_build_vars_menus(2);
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kEditorFamiliesOff;
  fkey_open_level(mode == MEDIT_VECTOR ? MEDIT_MENU_VECTOR_CELLS : MEDIT_MENU_MATRIX_CELLS);
  bool running = start(mode, code);
  while (running) {
    medit_fill_value_line();
    disp_fill_rows(0, palette_colour(7));
    medit_draw_screen(mode);
    fkey_draw_bar();
    uint32_t key = 0;
    int leave = 0;
    if (key_read(&key, 0, nullptr)) {
      // Codes 13 and 14 do not open the input line; the pass ends and the screen is drawn again.
      if (key != 13 && key != 14) leave = input(MEDIT_TYPING, key);
    } else {
      leave = command(key);
    }
    running = leave != kLeave;
  }
  fkey_close_level();
  fkey_set_contexts(contexts);
  g_fkey_family_disable = families;
}
