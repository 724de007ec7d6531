// The coefficient editor: the cursor moves over the matrix "SIMLCOEF" in
// its 4 x 4 window, a cell is typed in the edit line below the table and
// stored on EXE; F1 solves, F2 deletes the system, F3 clears it, F4 edits
// the cursor cell.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/unit_popup/unit_popup.h"
#include "firmware/equation/editor/eq_editor.h"
#include "firmware/equation/equation.h"
#include "firmware/expr/entry/expr_evaluate_text.h"
#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/menu_families/menus.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "registry/error_codes.h"
#include "registry/label_ids.h"

EqEditState g_eq_edit;

namespace {
constexpr uint32_t kSolve = 1, kDelete = 2, kClear = 3, kEdit = 4;
constexpr uint32_t kKeyBroken = 65535;
constexpr uint16_t kFamiliesEditing = 100, kFamiliesLeft = 227;
constexpr int kCapacity = kEqEditBufferSize - 1, kLastColumn = 21;
constexpr int16_t kOptnKind = 1, kVarsKind = 2;
constexpr int kEvaluateValue = 2;  // a whole expression to one value

const FkeyMenu kEditorMenu = {{{LABEL_SOLV, FKEY_CTRL, kSolve},
                               {LABEL_DEL_1367, FKEY_CTRL, kDelete},
                               {LABEL_CLR, FKEY_CTRL, kClear},
                               {LABEL_EDIT, FKEY_CTRL, kEdit},
                               {0, 0, 0},
                               {0, 0, 0}}};

void exact_form_from_setup() { g_setup_record[SETUP_EXACT_RESULTS] = g_setup_record[SETUP_INPUT_MODE] == 0 ? 1 : 0; }

void install_menus() {
  EqEditState& s = g_eq_edit;
  fkey_save_menus(FKEY_APP_FIRST, FKEY_APP_LAST, s.saved_menus);
  fkey_get_contexts(s.saved_kinds);
  g_fkey_family_disable = kFamiliesEditing;
  fkey_build_optn_menus(kOptnKind);
  fkey_build_vars_menus(kVarsKind);
  fkey_set_menu(0, &kEditorMenu);
  fkey_open_level(0);
}

void restore_menus() {
  EqEditState& s = g_eq_edit;
  fkey_close_level();
  fkey_restore_menus(FKEY_APP_FIRST, FKEY_APP_LAST, s.saved_menus);
  fkey_set_contexts(s.saved_kinds);
  g_fkey_family_disable = kFamiliesLeft;
  disp_cursor_off();
}

// The window cache from the item, after the window was scrolled to the
// cursor; false when an element cannot be read.
bool refresh_window() {
  EqEditState& s = g_eq_edit;
  eq_scroll_into_view(s.row, kEqWindowRows, &s.first_row);
  eq_scroll_into_view(s.column, kEqWindowColumns, &s.first_column);
  return eq_read_window(kMatSimlCoef, s.window, s.first_row, s.first_column, kEqWindowRows, kEqWindowColumns);
}

void draw_edit_line() {
  EqEditState& s = g_eq_edit;
  s.scroll = input_draw_line(0, s.buffer, s.scroll, s.cursor, 0, 1, kEqValueLineY, kLastColumn, 0, 0, 0);
}

// The line holds the text already in the buffer, the cursor at its end. It
// takes the row of the cursor cell's full value, which may reach beyond the
// line's last column: the row is cleared first.
void open_edit_line() {
  EqEditState& s = g_eq_edit;
  s.cursor = input_text_length(s.buffer);
  s.scroll = 0;
  s.editing = true;
  eq_clear_value_line();
}

void close_edit_line() {
  g_eq_edit.editing = false;
  disp_cursor_off();
}

void put_code(uint32_t code) {
  EqEditState& s = g_eq_edit;
  if (!s.editing) {
    s.buffer[0] = 0;
    shown_value_forget(&s.shown);
    open_edit_line();
  }
  s.cursor = input_put_char(s.cursor, s.buffer, kCapacity, code);
}

// EXE in the edit line: the value stored into the cursor cell, or the
// error shown with the line kept and its cursor at the error.
void store_edit_line() {
  EqEditState& s = g_eq_edit;
  if (!s.buffer[0]) return;
  CalcValue value{};
  // A line still reading as F4 showed it stores the cell's own value.
  if (!shown_value_unchanged(&s.shown, s.buffer, &value)) {
    const char* stop = s.buffer;
    if (!expr_evaluate(&stop, value.b, kEvaluateValue) || val_is_error(value.b)) {
      eq_check_value(&value);
      const int at = static_cast<int>(stop - s.buffer);
      s.cursor = at > 0 ? input_prev_char(s.buffer, at) : 0;
      return;
    }
  }
  if (var_mat_store_element(kMatSimlCoef, s.row, s.column, &value, 1) != 0) {
    err_report(ERR_MEMORY);
    return;
  }
  char name[9] = {};
  var_delete(kVarKindMatrix, var_mat_item_name(kMatSimlResult, name));  // stale solutions
  close_edit_line();
  if (s.row < s.n || s.column < s.columns) eq_move_cursor(KEY_RIGHT, s.n, s.columns, &s.row, &s.column);
}

void edit_cursor_cell() {
  EqEditState& s = g_eq_edit;
  CalcValue cell{};
  s.buffer[0] = 0;
  shown_value_forget(&s.shown);
  int found;
  {
    // The cell as it is kept, surd and pi forms included, whatever the input
    // mode: the line shows its decimal text, and confirming that stores the
    // same bytes (under linear input the editor reads exact forms as plain).
    const ExactFormScope as_kept(true);
    found = var_mat_get(kMatSimlCoef, &cell, s.row, s.column, 1);
  }
  if (found == 0) shown_value_fill(&s.shown, &cell, s.buffer, kCapacity);
  open_edit_line();
}

void to_first_cell() {
  EqEditState& s = g_eq_edit;
  s.row = s.column = s.first_row = s.first_column = 1;
}
}  // namespace

uint32_t eq_simul_edit(uint32_t n) {
  EqEditState& s = g_eq_edit;
  s = EqEditState{};
  s.n = n;
  uint32_t rows = 0, columns = 0;
  s.columns = var_mat_dims(kMatSimlCoef, &rows, &columns, 1) == 0 && columns ? columns : n + 1;
  to_first_cell();
  exact_form_from_setup();
  install_menus();
  bool redraw = true;
  for (;;) {
    if (!refresh_window()) {
      restore_menus();
      return kKeyBroken;
    }
    if (redraw) eq_redraw_editor();
    redraw = false;
    eq_draw_table();
    if (s.editing)
      draw_edit_line();
    else
      eq_draw_cell_value();
    fkey_draw_bar();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      put_code(code);
      continue;
    }
    if (unit_popup_key(code)) {
      unit_popup_convert_key(code);
      continue;
    }
    if (code == KEY_XTHETAT) {
      put_code(key_xthetat_token());
      continue;
    }
    if (code == KEY_SETUP) {
      int32_t changed = 0;
      app_setup_screen("@EQUA", &changed);
      if (changed) exact_form_from_setup();
      redraw = true;
      continue;
    }
    if (s.editing) {
      switch (code) {
        case KEY_AC:
        case KEY_LEFT:
        case KEY_RIGHT:
        case KEY_DEL:
          input_cursor_keys(&s.cursor, code, &s.scroll, s.buffer, kCapacity, 1, kEqValueLineY, 0, kLastColumn - 1, 0,
                            0);
          break;
        case KEY_EXE:
          store_edit_line();
          break;
        case KEY_EXIT:
          close_edit_line();
          break;
        case KEY_QUIT:
          close_edit_line();
          restore_menus();
          return KEY_QUIT;
        default:
          break;
      }
      continue;
    }
    switch (code) {
      case KEY_LEFT:
      case KEY_RIGHT:
      case KEY_UP:
      case KEY_DOWN:
        eq_move_cursor(code, s.n, s.columns, &s.row, &s.column);
        s.fraction_form = false;
        break;
      case KEY_FD:
      case KEY_SHIFT_FD:
        s.fraction_form = !s.fraction_form;
        break;
      case kSolve:
      case KEY_EXE: {
        const uint32_t key = eq_simul_solve_screen(s.n);
        fkey_set_menu(0, &kEditorMenu);
        if (key == KEY_QUIT) {
          restore_menus();
          return KEY_QUIT;
        }
        if (key != kKeyBroken) to_first_cell();
        redraw = true;
        break;
      }
      case kDelete:
        if (eq_confirm_delete()) {
          eq_delete_matrices();
          restore_menus();
          return KEY_EXIT;
        }
        break;
      case kClear:
      case KEY_AC:
        if (eq_create_coefficients(s.n) != 0) err_report(ERR_MEMORY);
        to_first_cell();
        redraw = true;
        break;
      case kEdit:
        edit_cursor_cell();
        break;
      case KEY_EXIT:
      case KEY_QUIT:
        restore_menus();
        return code;
      default:
        break;
    }
  }
}
