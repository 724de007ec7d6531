// The Sequence form: five texts and the first cell; EXE fills the cells
// from there with the terms of Seq( inside the edit transaction.
#include <cstring>

#include "firmware/dialogs/unit_popup/unit_popup.h"
#include "firmware/exam/exam.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/formula/sheet_formula.h"
#include "firmware/sheetapp/grid/sheet_grid.h"
#include "firmware/sheetapp/sheetcmd/sheet_cmd_internal.h"
#include "firmware/sheetapp/sheetcmd/sheet_commands.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Lets the user fill in five texts and a start cell, then writes the resulting sequence into the
// sheet. sheet_seq_form runs the key loop and keeps the selected row; sheet_seq_row edits that row
// in the caller's form. On EXE sheet_seq_fill copies the sheet, joins the texts into a command,
// evaluates it, puts the list into a work list and pastes that into the cells. The form stays open
// until a fill succeeds or the user leaves.
constexpr uint16_t kFamiliesOff = 0xF7;
constexpr int kRows = 6, kTextRows = 5, kScreenRight = 383, kWhite = 7;
constexpr uint8_t kSeqLead = 0x7F, kSeqCode = 0x2C;

}  // namespace

void sheet_seq_draw(const SheetSeqForm* form, int current) {
  disp_fill_rect_area(0, 0, kScreenRight, 24 * (kRows + 1) - 1, 1, kWhite);
  msg_print_xy(-1, 0, MSG_SEQUENCE, 0, 0, 0);
  char text[kSheetSeqFormSize];
  // The title takes text row 1, so text k stands on row k + 1 and the first cell on row 7. The
  // label messages must be numbered consecutively in field order.
  for (int k = 1; k <= kTextRows; ++k) {
    sheet_form_field(k, form->texts, text);
    sheet_cmd_row(MSG_FIRST_LABEL + k - 1, text, k + 1, current == k);
  }
  sheet_cmd_cell_text(form->first.column, form->first.row, text);
  sheet_cmd_row(MSG_FIRST_CELL, text, kRows + 1, current == kRows);
}

uint32_t sheet_seq_row(int current, SheetSeqForm* form, uint32_t first_key) {
  char text[kSheetSeqFormSize] = {};
  if (current <= kTextRows) {
    sheet_form_field(current, form->texts, text);
    const uint32_t key =
        sheet_edit_line(current + 1, MSG_FIRST_LABEL + current - 1, text, kSheetSeqFormSize - 1, first_key, kLineText);
    // EXE can be pressed on a text that is too long for the shared buffer: the five texts with
    // three extra bytes each must fit in 256, and otherwise the form keeps the old text.
    if (key == KEY_EXE && !sheet_form_set_field(current, form->texts, text)) kglue_error_box(ERR_MEMORY);
    return key;
  }
  sheet_cmd_cell_text(form->first.column, form->first.row, text);
  for (;;) {
    // The entry takes at most four characters, such as C125.
    const uint32_t key = sheet_edit_line(kRows + 1, MSG_FIRST_CELL, text, 4, first_key, kLineName);
    if (key != KEY_EXE) return key;
    SheetCellRef cell;
    if (sheet_goto_parse(text, &cell)) {
      form->first = cell;
      return key;
    }
    kglue_error_box(33);
    // Without a first key the next round shows the refused text again for correction, instead of
    // starting an empty line.
    first_key = 0;
  }
}

namespace {
// A failing evaluation or store: the transaction ends with the code and its
// box shows (the stack popup for 95).
void fail(uint32_t code) {
  sheet_end_edit(g_sheet_edit.sheet_name, static_cast<int>(code));
  if (code == ERR_EXAM_MODE)
    popup_stack_guard(0);
  else if (code)
    kglue_error_box(code);
}

// An error value carries its code in its second byte. Codes 31 and 32 are reported as a syntax
// error, and a value that is no error gives 0.
uint32_t failure_code(const CalcValue& v) {
  uint32_t code = val_is_error(v.b) ? v.b[1] : 0;
  return code == 31 || code == 32 ? ERR_SYNTAX : code;
}
}  // namespace

int sheet_seq_fill(SheetSeqForm* form) {
  char name[9] = {};
  // Eight bytes are copied into nine zeroed ones, so the name is terminated even at full length.
  std::memcpy(name, g_sheet_edit.sheet_name, 8);
  // The copy is taken before anything else, so that the sheet's former state exists before the
  // paste changes cells.
  if (sheet_copy_item(kSheetBackupFolder, kSheetBackupName, "@SSHEET", name) != 0) {
    kglue_error_box(ERR_MEMORY);
    return static_cast<int>(ERR_MEMORY);
  }
  // Seq( and the five texts joined by commas.
  static uint8_t command[2 + kSheetSeqFormSize + 8];
  // The buffer is large enough for a full form: 256 bytes less 15 of overhead leave 241 of text,
  // and the two leading bytes, five separators and the last 0 make 249.
  size_t at = 0;
  command[at++] = kSeqLead, command[at++] = kSeqCode;
  for (int k = 1; k <= kSheetSeqFields; ++k) {
    char text[kSheetSeqFormSize];
    sheet_form_field(k, form->texts, text);
    // All five texts are required; an empty one stops the fill before the evaluation.
    if (!text[0]) {
      kglue_error_box(ERR_SYNTAX);
      return static_cast<int>(ERR_SYNTAX);
    }
    const size_t n = static_cast<size_t>(str_length_n(text, static_cast<int>(sizeof text)));
    std::memcpy(command + at, text, n);
    at += n;
    command[at++] = k < kSheetSeqFields ? ',' : 0;
  }
  // A second 0 behind the last text: an Xmin (0x7F 0x00) that ends it is read
  // whole, a lead byte alone before the terminator ends the command.
  command[at] = 0;
  TokCursor cursor = tok_cursor_n(command, at + 1);
  CalcValue v = {};
  if (!expr_evaluate(&cursor, &v, EXPR_MODE_ANY) || val_kind(v.b) != ValKind::List) {
    const uint32_t code = val_kind(v.b) == ValKind::List || val_is_error(v.b) ? failure_code(v) : ERR_SYNTAX;
    if (val_kind(v.b) == ValKind::List) val_release(&v);
    fail(code);
    return static_cast<int>(code);
  }
  sbar_busy_show();
  ListRef list;
  std::memcpy(list.b, v.b, sizeof list.b);
  // sheet_paste_list is given only the sheet and the cell, so the terms reach it through this work
  // list.
  const int stored = var_list_store_value(&list, kSheetWorkListFile, kSheetWorkList);
  // Released before the store's result is tested, so the list's block is given back on both paths.
  val_release(&v);
  if (stored) {
    fail(static_cast<uint32_t>(stored));
    return stored;
  }
  if (sheet_paste_list(name, form->first.row, form->first.column) != 0) {
    sheet_end_edit(name, static_cast<int>(ERR_MEMORY));
    kglue_error_box(ERR_MEMORY);
    return static_cast<int>(ERR_MEMORY);
  }
  return 0;
}

int sheet_seq_screen(SheetCellRef first, SheetSeqForm* form) {
  if (!sheet_editor_ready()) return -2;
  return sheet_seq_form(first, form);
}

int sheet_seq_form(SheetCellRef first, SheetSeqForm* form) {
  form->first = first;
  SheetScreenSave save;
  sheet_screen_enter(&save, kFamiliesOff);
  int current = 1, answer = 1;
  while (answer > 0) {
    sheet_seq_draw(form, current);
    uint32_t code = 0;
    const bool is_char = key_read(&code, 0, nullptr) != 0;
    // A unit key: the converter's unit comes back as the next key.
    if (!is_char && unit_popup_key(code)) {
      unit_popup_convert_key(code);
      continue;
    }
    uint32_t first_key = 0;
    // For RIGHT first_key stays 0, which opens the row with its present text; a character or X,T
    // replaces the text.
    bool edit = is_char || code == KEY_RIGHT || code == KEY_XTHETAT;
    if (is_char) first_key = code;
    if (code == KEY_XTHETAT && !is_char) first_key = 'X';
    if (edit) {
      const uint32_t key = sheet_seq_row(current, form, first_key);
      // EXIT in a row only ends that entry and returns to the form. EXE moves to the next row and
      // stays on the last one, where another EXE starts the fill.
      if (key == KEY_QUIT) answer = -1;
      if (key == KEY_EXE && current < kRows) ++current;
      continue;
    }
    switch (code) {
      case KEY_UP:
        // The selection wraps round: up from row 1 goes to row 6, and down from row 6 goes to row
        // 1.
        current = current == 1 ? kRows : current - 1;
        break;
      case KEY_DOWN:
        current = current == kRows ? 1 : current + 1;
        break;
      case KEY_EXE:
        // The open sheet is checked again because sheet_seq_form can be entered without one. If
        // the check or the fill fails, answer stays 1 and the texts remain for another try.
        if (sheet_editor_ready() && sheet_seq_fill(form) == 0) answer = 0;
        break;
      case KEY_EXIT:
        answer = -2;
        break;
      case KEY_QUIT:
        answer = -1;
        break;
      default:
        break;
    }
  }
  sheet_screen_leave(&save);
  return answer;
}
