// The list editor's input line: a value, a whole list on the header cell,
// or a sub name on the SUB row, typed in the bottom row and stored on EXE.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/expr/entry/expr_evaluate_text.h"
#include "firmware/graph/fmem/fmem.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/sheetapp/listedit/ledit_internal.h"
#include "firmware/sheetapp/listinput/list_input.h"
#include "firmware/sheetapp/valueline/edit_line.h"
#include "firmware/sheetapp/valueline/value_line.h"
#include "firmware/statapp/sgraph_screen/sgraph_screen.h"
#include "firmware/storage/lists/lists.h"
#include "registry/error_codes.h"

namespace {
constexpr int kLineY = 144, kFirstColumn = 1, kLastColumn = 21;
constexpr int kValueCapacity = 255, kNameCapacity = 8;
constexpr uint16_t kInputFamiliesOff = 0x60;
constexpr int kFmemRedraw = -5;
TableEditLine g_line;
FkeyMenu g_empty_menu;

// The bytes of a sub name as the list keeps it: whole characters in 8
// bytes, a lead byte followed by 0 (Xmin's or If's 0 included) ending it.
int kept_length(const char* name) {
  int n = 0;
  while (n < kNameCapacity && name[n]) {
    const bool two = str_is_lead_byte(static_cast<uint8_t>(name[n]));
    if (two && (n + 1 == kNameCapacity || name[n + 1] == 0)) break;
    n += two ? 2 : 1;
  }
  return n;
}

// Two sub names that the lists would keep alike.
bool same_name(const char* stored, const char* typed) {
  const int n = kept_length(stored);
  return n == kept_length(typed) && str_compare_n(n, stored, typed) == 0;
}

bool name_taken(int32_t list) {
  char name[9] = {};
  for (int32_t n = 1; n <= kLeditLists; ++n) {
    if (n == list) continue;
    var_list_read_header(static_cast<uint8_t>(n), name);
    if (name[0] && same_name(name, g_line.buf)) return true;
  }
  return false;
}

// EXE on the SUB row: the answer, or 1 to go on typing.
int store_name(int32_t list) {
  if (name_taken(list)) {
    err_report(ERR_ALREADY_EXISTS);
    g_line.cursor = input_text_length(g_line.buf);
    return 1;
  }
  if (var_list_write_header(static_cast<uint8_t>(list), g_line.buf) != 0) {
    err_report(ERR_MEMORY);
    return LEDIT_EXIT;
  }
  return LEDIT_STORED;
}

// EXE on a value: the answer, or 1 to go on typing.
int store_value(int32_t list, int32_t row) {
  CalcValue value = {};
  if (!table_line_evaluate(&g_line, &value, row == kLeditHeaderRow ? TABLE_EVAL_LIST : TABLE_EVAL_ELEMENT)) return 1;
  const uint8_t number = static_cast<uint8_t>(list);
  if (row == kLeditHeaderRow) {
    if (val_kind(value.b) != ValKind::List) {
      val_release(&value);
      err_report(ERR_MUST_BE_LIST);
      return 1;
    }
    ListRef ref;
    std::memcpy(ref.b, value.b, sizeof ref.b);
    if (const int c = var_list_store_value(&ref, 0, number)) {
      err_report(static_cast<uint32_t>(c));
      return 1;
    }
    return LEDIT_STORED;
  }
  // A list made for this element goes again when the element cannot be
  // stored, so that a failed store leaves nothing behind.
  const bool made = var_list_create(0, number, 0) == 0;
  if (var_list_store_element(0, number, static_cast<uint32_t>(row), &value) != 0) {
    if (made) var_list_delete(0, number);
    err_report(ERR_MEMORY);
    return LEDIT_EXIT;
  }
  return LEDIT_STORED;
}

bool start(int mode, uint32_t key, int32_t list, int32_t row) {
  table_line_start(&g_line, row == kLeditSubRow ? kNameCapacity : kValueCapacity, kLineY, kFirstColumn, kLastColumn);
  if (mode == LEDIT_TYPE) {
    if (key != 13 && key != 14) table_line_put(&g_line, key);
    return true;
  }
  if (row == kLeditSubRow) {
    char name[9];
    var_list_read_header(static_cast<uint8_t>(list), name);
    std::memcpy(g_line.buf, name, sizeof name);
  } else {
    CalcValue value;
    {
      // The element as it is kept, surd and pi forms included: the line
      // shows its decimal text, and confirming that stores the same bytes.
      const ExactFormScope as_kept(true);
      if (var_list_get(0, static_cast<uint8_t>(list), static_cast<uint32_t>(row), &value) != 0) return false;
    }
    table_line_set_value(&g_line, &value);
  }
  g_line.cursor = input_text_length(g_line.buf);
  return true;
}

int run_keys(int32_t list, int32_t row) {
  for (;;) {
    const uint32_t code = table_line_key(&g_line, true);
    if (code == 0) continue;
    switch (code) {
      case KEY_FMEM:
      case KEY_FMEM_STORE:
      case KEY_FMEM_RECALL:
        disp_fill_rect_area(378, 0, 383, 167, 1, 7);
        if (fmem_popup_input(code, g_line.buf, &g_line.cursor, g_line.capacity) == kFmemRedraw) ledit_draw_screen();
        break;
      case KEY_EXIT:
        return LEDIT_EXIT;
      case KEY_QUIT:
        return LEDIT_QUIT;
      case KEY_EXE: {
        if (g_line.buf[0] == 0) return LEDIT_EMPTY;
        const int r = row == kLeditSubRow ? store_name(list) : store_value(list, row);
        if (r != 1) return r;
        break;
      }
      default:
        break;
    }
  }
}
}  // namespace

int ledit_input_line(int mode, uint32_t key, int32_t list, int32_t row) {
  const FkeyMenu* saved[1];
  fkey_save_menus(0, 0, saved);
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kInputFamiliesOff;
  for (FkeyEntry& e : g_empty_menu.entry) e = {0, FKEY_CTRL, 0};
  fkey_set_menu(0, &g_empty_menu);
  fkey_open_level(0);
  fkey_draw_bar();
  const int answer = start(mode, key, list, row) ? run_keys(list, row) : LEDIT_EXIT;
  fkey_close_level();
  g_fkey_family_disable = families;
  fkey_restore_menus(0, 0, saved);
  disp_cursor_off();
  return answer;
}
