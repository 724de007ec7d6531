// The expression entry of an Expression condition: the line with its five
// menus, GRAB through the range picker, and on EXE the brackets that the
// 2-D input implies written out.
#include <cstring>

#include "firmware/expr/mathio/brackets/mathio_brackets.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/sheetapp/condentry/cond_entry_internal.h"
#include "firmware/sheetapp/grid/sheet_grid.h"

namespace {
constexpr int kMenus = 5;
constexpr uint16_t kFamiliesOff = 0x66;
constexpr int kPickerQuit = -1;

// GRAB: the picker inserts a cell or range name; false when it was left
// with QUIT.
bool pick(CondEntryLine* line, const SheetCursor* target) {
  SheetCursor cursor = target ? *target : sheet_cursor_at(1, 1);
  const int at = sheet_range_picker(&cursor, line->buf, line->cursor);
  if (at == kPickerQuit) return false;
  if (at >= 0) line->cursor = at;
  // The picker drew over the screen: the row comes back around the line.
  char text[kCondEntryBuffer];
  std::memcpy(text, line->buf, sizeof text);
  const int cursor_at = line->cursor;
  cond_entry_begin(line, line->row, line->label, text);
  line->cursor = cursor_at;
  fkey_draw_bar();
  return true;
}

// EXE: false when the brackets would pass 255 bytes (the error shown).
bool commit(CondEntryLine* line, char* expression) {
  if (line->buf[0] == 0) {
    expression[0] = 0;
    return true;
  }
  uint8_t text[kCondEntryBuffer];
  std::memcpy(text, line->buf, sizeof text);
  int last_divisor = 0, error = 0;
  mathio_bracket_string(text, kCondEntryCapacity, &last_divisor, &error);
  if (error) {
    kglue_error_box(static_cast<uint32_t>(error));
    return false;
  }
  cond_entry_copy(expression, reinterpret_cast<const char*>(text));
  return true;
}

uint32_t run(CondEntryLine* line, char* expression, uint32_t first_key, int picking, const SheetCursor* target) {
  if (first_key) cond_entry_put(line, first_key);
  if (picking && !pick(line, target)) return KEY_QUIT;
  for (;;) {
    cond_entry_draw(line);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      cond_entry_put(line, code);
      continue;
    }
    if (cond_entry_edit_key(line, code)) continue;
    switch (code) {
      case kCondEntryGrab:
        if (!pick(line, target)) return KEY_QUIT;
        break;
      case KEY_EXIT:
      case KEY_QUIT:
        return code;
      case KEY_EXE:
        if (commit(line, expression)) return KEY_EXE;
        line->cursor = input_text_length(line->buf);
        break;
      default:
        break;
    }
  }
}
}  // namespace

uint32_t sheet_expression_entry(int row, char* expression, uint32_t first_key, int picking, const SheetCursor* target) {
  const FkeyMenu* saved[kMenus];
  fkey_save_menus(0, kMenus - 1, saved);
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  cond_entry_install_expression_menus();
  fkey_open_level(0);
  fkey_draw_bar();
  static CondEntryLine line;
  // A first key from the screen starts an empty line.
  cond_entry_begin(&line, row, kCondLabelExpression, first_key ? "" : expression);
  const uint32_t answer = run(&line, expression, first_key, picking, target);
  fkey_close_level();
  g_fkey_family_disable = families;
  fkey_restore_menus(0, kMenus - 1, saved);
  disp_cursor_off();
  return answer;
}
