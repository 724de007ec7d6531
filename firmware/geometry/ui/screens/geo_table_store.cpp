// The measurement table stored: one column into a list (error rows left
// out, the title in the list's header), or every column into a sheet of
// "@SSHEET" (titles in row 1 as text cells, values below).
#include <cstdio>
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/numerics/datasets/geo_dataset.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/screens/geo_question.h"
#include "firmware/geometry/ui/screens/geo_screens.h"
#include "firmware/geometry/ui/screens/geo_table_columns.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "registry/error_codes.h"
#include "registry/geometry_message_ids.h"
#include "registry/message_ids.h"

namespace {
// Row 1 holds the title, so a column can store at most 998 values.
constexpr int kSheetColumns = 26, kSheetRows = 999;
constexpr int kNameLength = 8;
constexpr int kDialogSize = 5;
constexpr uint16_t kNameFamiliesOff = 0xF7;
constexpr char kSheetFolder[] = "@SSHEET";

// The filter for typed characters: lower-case letters, spaces and punctuation other than these are
// refused.
bool name_char(uint32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '~' || c == '\'' || c == '{' || c == '}';
}

void draw_sheet_dialog() {
  msg_print_popup(kDialogSize, 1, 1, MSG_STORE_IN);
  for (int line = 0; line <= GEO_MSG_SHEET_NAME_LINES_LAST - GEO_MSG_SHEET_NAME_LINES; ++line) {
    MsgText t;
    geo_msg_text(GEO_MSG_SHEET_NAME_LINES + line, &t);
    MsgCodePageFont font(t.code_page);
    popup_print_at(kDialogSize, t.text, 1, 2 + line, 0, 0, 7);
  }
  // Eight blanks between the brackets, one for each character of kNameLength; the input field in
  // read_name has to stay in line with them.
  disp_print_xy_colour(36, 120, "[        ]", 0, 0);
}

// The name typed into the field; false when left with EXIT or QUIT.
bool read_name(char* name) {
  for (;;) {
    // Edited in a copy, so leaving the field keeps the caller's name unchanged. An accepted but
    // empty name asks again, and after a refused overwrite the earlier name is offered for
    // editing.
    char line[kNameLength + 1];
    std::memcpy(line, name, sizeof line);
    const InputDigitLine field = {120, 4, 4 + kNameLength, kNameLength, 0};
    if (input_read_chars(field, name_char, line, -1) != INPUT_ACCEPTED) return false;
    std::memcpy(name, line, sizeof line);
    if (name[0]) return true;
  }
}

// What the sheet will take: per column a record head, 12 bytes a value and
// the title's text with its quote mark.
uint32_t needed_bytes(const GeomTableList* table) {
  uint32_t n = 0;
  const int32_t count = geo_table_count(table);
  for (int32_t c = 1; c <= count && c <= kSheetColumns; ++c) {
    const DataSet* column = geo_table_column(table, c);
    const uint32_t rows = static_cast<uint32_t>(column->count());
    const size_t title = std::strlen(column->name);  // ascii: "X", "Y" or a kind's label
    // A column titled "X" with 10 rows counts 32 + 120 + 1 + 8 = 161 bytes. Rows are capped at
    // 998, the number store_sheet can write below the title.
    n += 32 + 12 * (rows < kSheetRows ? rows : kSheetRows - 1) + static_cast<uint32_t>(title) + 8;
  }
  return n;
}

// 0, or the code of the step that failed.
int store_sheet(char* name, const GeomTableList* table) {
  if (!sheet_open(name)) return ERR_MEMORY;
  const int32_t count = geo_table_count(table);
  for (int32_t c = 1; c <= count && c <= kSheetColumns; ++c) {
    const DataSet* column = geo_table_column(table, c);
    // The leading quote mark makes the title a text cell. The two extra bytes hold that mark and
    // the terminator when the name fills kDataSetNameSize.
    char title[kDataSetNameSize + 2] = "\"";
    std::strncat(title, column->name, kDataSetNameSize);  // ascii: the column's title
    // The first failing cell ends the store with its code; cells already written are not taken
    // back here.
    if (const int r = sheet_store_cell_extra(nullptr, name, c, 1, title, 4)) return r;
    // Value 0 goes to row 2, and value 997 to row 999, the last one.
    for (int32_t i = 0; i < column->count() && i + 2 <= kSheetRows; ++i) {
      CalcValue v = geo_table_value(column, i);
      // The error test comes first so that an error value is not examined as a number; error rows
      // are stored as cells here, while the list store leaves them out.
      if (!val_is_error(v.b) && val_is_complex(v.b)) return 0;
      if (const int r = sheet_store_cell(name, c, i + 2, v.b)) return r;
    }
  }
  return 0;
}

// F1 overwrites; *quit when QUIT answered.
bool overwrite_question(const char* name, bool* quit) {
  char quoted[kNameLength + 3];
  quoted[0] = '"';
  // The limit keeps two bytes back for the closing quote mark and the terminator: the name AB
  // gives n = 3, with the mark at index 3.
  const int n = 1 + str_copy_text(quoted + 1, static_cast<int>(sizeof quoted) - 2, name);
  quoted[n] = '"';
  quoted[n + 1] = 0;
  // Without a popup nothing is overwritten, and *quit is left as it was, so geo_table_to_sheet
  // goes back to the name field.
  if (!popup_open(kDialogSize)) return false;
  popup_print_at(kDialogSize, quoted, 1, 1, 0, 0, 7);
  msg_print_popup(kDialogSize, 1, 2, MSG_EXISTS);
  msg_print_popup(kDialogSize, 1, 3, MSG_OVERWRITE);
  msg_print_popup(kDialogSize, 1, 4, MSG_YES);
  msg_print_popup(kDialogSize, 1, 5, MSG_NO);
  const bool yes = geo_wait_yes_no(quit);
  popup_close();
  return yes;
}
}  // namespace

int32_t geo_table_to_list(int32_t list, int32_t column) {
  const GeomTableList* table = geo_editor ? geo_editor->table : nullptr;
  const DataSet* data = geo_table_column(table, column);
  // A missing table or column, or a list number outside 1..26, stores nothing and still returns 0.
  if (!data || list < 1 || list > 26) return 0;
  if (kern_ready_word != 1) sbar_busy_show_once();
  // A first pass only counts, because the list is given its length before any element is stored.
  uint32_t kept = 0;
  for (int32_t i = 0; i < data->count(); ++i) {
    const CalcValue v = geo_table_value(data, i);
    if (!val_is_error(v.b)) ++kept;
  }
  const uint8_t number = static_cast<uint8_t>(list);
  // The list must exist before its header can be written; if the first call fails, the second is
  // not tried.
  if (var_list_ensure(0, number, kept) != 0 || var_list_write_header(number, data->name) != 0) {
    geo_error_box(ERR_MEMORY);
    return ERR_MEMORY;
  }
  // From the last row up, into the elements from the end.
  uint32_t element = kept;
  // With 5 rows and an error in row 3, kept is 4: rows 5 and 4 go to elements 4 and 3, rows 2 and
  // 1 to elements 2 and 1, so the order is kept without gaps.
  for (int32_t i = data->count() - 1; i >= 0 && element > 0; --i) {
    const CalcValue v = geo_table_value(data, i);
    if (val_is_error(v.b)) continue;
    if (var_list_store_element(0, number, element--, &v) != 0) {
      geo_error_box(ERR_MEMORY);
      return ERR_MEMORY;
    }
  }
  return 0;
}

void geo_table_to_sheet() {
  const GeomTableList* table = geo_editor ? geo_editor->table : nullptr;
  if (geo_table_count(table) == 0) return;
  // Saved for the length of the dialog; both ways out after this point have to put it back.
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kNameFamiliesOff;
  if (!popup_open(kDialogSize)) {
    g_fkey_family_disable = families;
    return;
  }
  draw_sheet_dialog();
  char name[kNameLength + 1] = {};
  // Goes round again only when an overwrite is declined with F6 or EXIT, or its box could not
  // open; every other path leaves the loop.
  for (;;) {
    if (!read_name(name)) break;
    MmItemInfo info;
    const bool exists = mm_find_item(kSheetFolder, name, &info) == MM_OK;
    bool quit = false;
    if (exists && !overwrite_question(name, &quit)) {
      if (quit) break;
      continue;
    }
    // The old sheet is deleted before the new one is written, so its space counts as available:
    // 100 bytes free and an old item of 400 give room for 520.
    const uint32_t room = mm_free_space() + (exists ? info.size + 20 : 0);
    // Tested before the deletion, so a table that does not fit leaves the existing sheet in place.
    if (needed_bytes(table) > room) {
      geo_error_box(ERR_MEMORY);
      break;
    }
    if (exists) sheet_delete(name);
    if (const int r = store_sheet(name, table)) geo_error_box(static_cast<uint16_t>(r));
    break;
  }
  popup_close();
  g_fkey_family_disable = families;
  disp_cursor_off();
}
