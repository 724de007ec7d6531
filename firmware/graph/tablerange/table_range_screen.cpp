// The "Table Setting" screen: Start, End and Step of the Table range, each
// typed as an expression and stored at once.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/tablerange/table_range.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Columns and rows here are text positions; kRightEdge is in pixels.
constexpr int kRightEdge = 377, kLastColumn = 21, kValueColumn = 6, kFieldColumn = 8;
constexpr int kBlack = 0, kRows = 3;
constexpr uint16_t kFamiliesOff = 0xE7;

void draw_label(int row, bool highlight) {
  MsgText t;
  // Labels are consecutive messages, one per row, drawn at y = 24 * row + 48: 72, 96 and 120.
  if (msg_get(MSG_TABLE_RANGE_LABELS + row - 1, &t))
    msg_draw_text_clipped(0, 24 * row + 48, kRightEdge, &t, 0, kBlack, highlight ? kBlack : -1);
}

// The variable of the default function type on text row 1.
void draw_variable() {
  static const char kX[] = "X", kTheta[] = "\xE6\x47", kT[] = "T";
  // A type other than the first three leaves the name empty, which blanks the field.
  const uint16_t type = graph_func_default_type();
  const char* name = type == kGraphFuncTypes[0]   ? kX
                     : type == kGraphFuncTypes[1] ? kTheta
                     : type == kGraphFuncTypes[2] ? kT
                                                  : "";
  disp_set_cursor(0, 1);
  disp_print_field(name, kBlack, kLastColumn);
  disp_set_cursor(0, 2);
  disp_print_field("", kBlack, kLastColumn);
}

// The expression editor on a row's value field; 1 with the value stored.
bool edit_row(int row, uint8_t* record, unsigned key, int start) {
  draw_label(row, false);
  uint8_t value[12];
  // The editor works on a copy, so an edit that is not accepted leaves the record as it was.
  std::memcpy(value, record + 12 * (row - 1), 12);
  // Column 8 and row + 3 are each one more than where table_range_draw_rows puts the first
  // character after the colon (column 7, row + 2).
  if (input_edit_real_at(start, &key, kFieldColumn, row + 3, nullptr, value) != INPUT_ACCEPTED) return false;
  table_range_set(record, row, value);
  return true;
}
}  // namespace

void table_range_draw_rows(int current, const uint8_t* record) {
  for (int row = 1; row <= kRows; ++row) {
    const bool highlight = row == current;
    draw_label(row, highlight);
    CalcValue v = {};
    std::memcpy(v.b, record + 12 * (row - 1), 12);
    // The colon stays in text[0] and the formatted value is written behind it.
    char text[64] = ":";
    fmt_value_geometry(&v, text + 1);
    disp_set_cursor(kValueColumn, row + 2);
    if (highlight)
      disp_print_field_reverse(text, kBlack, kLastColumn);
    else
      disp_print_field(text, kBlack, kLastColumn);
  }
  disp_set_cursor(0, 6);
  disp_print_field("", kBlack, kLastColumn);
}

void table_range_screen() {
  const FkeyMenu* saved[FKEY_APP_LAST + 1];
  fkey_save_menus(FKEY_APP_FIRST, FKEY_APP_LAST, saved);
  const uint16_t families = g_fkey_family_disable;
  // The old family mask is kept in a local because leave has to put it back.
  g_fkey_family_disable = kFamiliesOff;
  fkey_set_menu(0, nullptr);
  fkey_open_level(0);
  // Both ways out must call this once the level is open: it closes the level, then restores the
  // saved menus and the family mask.
  auto leave = [&] {
    fkey_close_level();
    fkey_restore_menus(FKEY_APP_FIRST, FKEY_APP_LAST, saved);
    g_fkey_family_disable = families;
    disp_cursor_off();
  };

  uint8_t record[kTableRangeSize];
  // A missing range is first created with defaults and then read again; the error shows only if
  // creating it or the second read fails.
  if (table_range_read(record) != 0 && (var_table_range_default() != 0 || table_range_read(record) != 0)) {
    err_report(ERR_MEMORY);
    leave();
    return;
  }
  disp_clear_work_area(7);
  MsgText title;
  if (msg_get(MSG_TABLE_SETTING, &title)) msg_draw_text_clipped(0, 0, kRightEdge, &title, 0, kBlack, -1);
  draw_variable();

  int row = 1;
  for (;;) {
    // Bar and rows are redrawn on each pass, so a key only has to change row or record to show its
    // effect.
    fkey_draw_bar();
    table_range_draw_rows(row, record);
    uint32_t code = 0;
    const uint32_t typed = key_read(&code, 0, nullptr);
    // Keys that yield input go straight to the editor with start 1, while RIGHT opens it with
    // start 0. UP and DOWN stop at the first and last row without wrapping, and EXIT, EXE and QUIT
    // leave; accepted values are already stored by then.
    bool stored = false;
    if (typed)
      stored = edit_row(row, record, code, 1);
    else if (code == KEY_XTHETAT)
      stored = edit_row(row, record, key_xthetat_token(), 1);
    else if (code == KEY_RIGHT)
      stored = edit_row(row, record, KEY_RIGHT, 0);
    else if (code == KEY_DOWN && row < kRows)
      ++row;
    else if (code == KEY_UP && row > 1)
      --row;
    else if (code == KEY_EXIT || code == KEY_EXE || code == KEY_QUIT)
      break;
    // An accepted value moves the highlight to the next row, but after Step it stays on row 3.
    if (stored && row < kRows) ++row;
  }
  leave();
}
