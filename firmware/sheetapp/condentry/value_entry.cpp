// The value entry of a Value Of Cell condition (V1 or V2): the line with an
// empty menu; on EXE the text is checked for the tested cell and stored in
// the form the condition reads, or refused with its error box.
#include <cstring>

#include "firmware/exam/exam.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/sheet/condition/sheet_condition.h"
#include "firmware/sheetapp/condentry/cond_entry_internal.h"
#include "registry/error_codes.h"

namespace {
constexpr uint16_t kFamiliesOff = 0xF7;

bool special(uint32_t code) { return code == kTokenError || code == kTokenBlank; }

// ERROR or BLANK alone.
bool holds_special(const char* value) {
  const auto* p = reinterpret_cast<const uint8_t*>(value);
  return p[0] && p[1] && p[2] == 0 && special(static_cast<uint32_t>(p[0] << 8 | p[1]));
}

void store_special(char* value, uint32_t code) {
  value[0] = static_cast<char>(code >> 8);
  value[1] = static_cast<char>(code & 0xFF);
  value[2] = 0;
}

struct ValueTarget {
  char* value;
  int relation, type;
  SheetCellRef cell;
};

// EXE: true when the value was stored.
bool commit(const CondEntryLine& line, const ValueTarget& target) {
  if (line.buf[0] == 0) {
    target.value[0] = 0;
    return true;
  }
  char out[kCondEntryBuffer];
  const int code = sheet_value_accept(line.buf, target.cell, target.relation, target.type, out);
  if (code == 0) {
    cond_entry_copy(target.value, out);
    return true;
  }
  if (code == static_cast<int>(ERR_EXAM_MODE)) {
    popup_stack_guard(0);
  } else {
    kglue_error_box(static_cast<uint32_t>(code));
  }
  return false;
}

uint32_t run(CondEntryLine* line, const ValueTarget& target, uint32_t first_key) {
  if (special(first_key)) {
    store_special(target.value, first_key);
    return KEY_EXE;
  }
  if (first_key) cond_entry_put(line, first_key);
  for (;;) {
    cond_entry_draw(line);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      if (special(code)) {
        store_special(target.value, code);
        return KEY_EXE;
      }
      cond_entry_put(line, code);
      continue;
    }
    if (cond_entry_edit_key(line, code)) continue;
    switch (code) {
      case KEY_EXIT:
      case KEY_QUIT:
        return code;
      case KEY_EXE:
        if (commit(*line, target)) return KEY_EXE;
        line->cursor = input_text_length(line->buf);
        break;
      default:
        break;
    }
  }
}
}  // namespace

uint32_t sheet_value_entry(int row, char* value, uint32_t first_key, int32_t label, int relation, int type,
                           SheetCellRef cell) {
  const FkeyMenu* saved[1];
  fkey_save_menus(0, 0, saved);
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  static FkeyMenu empty;
  for (FkeyEntry& e : empty.entry) e = {0, FKEY_CTRL, 0};
  fkey_set_menu(0, &empty);
  fkey_open_level(0);
  fkey_draw_bar();
  static CondEntryLine line;
  // ERROR and BLANK are replaced, never edited; a first key starts afresh.
  cond_entry_begin(&line, row, label, first_key || holds_special(value) ? "" : value);
  const uint32_t answer = run(&line, {value, relation, type, cell}, first_key);
  fkey_close_level();
  g_fkey_family_disable = families;
  fkey_restore_menus(0, 0, saved);
  disp_cursor_off();
  return answer;
}
