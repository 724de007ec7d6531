// The Store form: the range and the target of one kind; EXE stores.
#include <cstring>

#include "firmware/dialogs/unit_popup/unit_popup.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/sheetapp/cformat/format_screen.h"
#include "firmware/sheetapp/sheetcmd/sheet_cmd_internal.h"
#include "firmware/sheetapp/sheetcmd/sheet_commands.h"
#include "registry/message_ids.h"

namespace {
// Runs a form that shows a cell range and a target name, lets the user edit the target and stores
// the range on EXE. sheet_store_screen checks the kind and the editor, then passes on to
// sheet_store_form, which takes title, label and field editor from one row of kKinds. Its loop
// redraws, reads one key and acts on it until answer is no longer positive: 0 after a store, -1
// for QUIT, -2 for EXIT. The screen state saved before the loop is put back after it, so every key
// path leaves through the loop's end.
constexpr uint16_t kFamiliesOff = 0xF7;
constexpr int kScreenRight = 383, kWhite = 7;

// A row of the kinds' table: kind, title, field label, field editor.
struct StoreKind {
  int kind;
  int32_t title, label;
  int editor;
};
constexpr StoreKind kKinds[] = {
    {kStoreVariable, MSG_SHEET_STORE_IN_VARIABLE_MEM, MSG_SHEET_VAR_NAME, 3},
    {kStoreList, MSG_STORE_IN_LIST_MEMORY, MSG_LIST_1_26, 5},
    {kStoreListFile, MSG_SHEET_STORE_IN_FILE_MEMORY, MSG_SHEET_FILE_1_6, 6},
    {kStoreMatrix, MSG_SHEET_STORE_IN_MAT_MEMORY, MSG_SHEET_MAT_NAME, 4},
    {kStoreVector, MSG_SHEET_STORE_IN_VCT_MEMORY, MSG_SHEET_VCT_NAME, 4},
};

const StoreKind* find_kind(int kind) {
  for (const StoreKind& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

void draw(const StoreKind& k, const char* range, const char* target, int current) {
  // Clears y 0 to 71, the 24-pixel rows of the title and the two fields, so a shorter text leaves
  // no rest of a longer one.
  disp_fill_rect_area(0, 0, kScreenRight, 24 * 3 - 1, 1, kWhite);
  msg_print_xy(-1, 0, k.title, 0, 0, 0);
  sheet_cmd_row(MSG_BLANK_628, range, 2, current == 1);
  sheet_cmd_row(k.label, target, 3, current == 2);
}
}  // namespace

int sheet_store_screen(SheetCellRef start, SheetCellRef end, int kind) {
  if (!find_kind(kind) || !sheet_editor_ready()) return -2;
  return sheet_store_form(start, end, kind);
}

int sheet_store_form(SheetCellRef start, SheetCellRef end, int kind) {
  const StoreKind* k = find_kind(kind);
  if (!k) return -2;
  // Ordered before the text is made, and the same pair goes to sheet_store_range, so the range
  // shown is the range stored.
  sheet_order_range(&start, &end);
  char range[32] = {};
  sheet_cmd_range_text(start.column, start.row, end.column, end.row, range);
  SheetScreenSave save;
  sheet_screen_enter(&save, kFamiliesOff);
  char target[32] = {};
  int current = 2, answer = 1;
  while (answer > 0) {
    draw(*k, range, target, current);
    uint32_t code = 0;
    const bool is_char = key_read(&code, 0, nullptr) != 0;
    // A unit key: the converter's unit comes back as the next key.
    if (!is_char && unit_popup_key(code)) {
      unit_popup_convert_key(code);
      continue;
    }
    if (is_char || code == KEY_RIGHT || code == KEY_XTHETAT) {
      current = 2;
      // The key that opens the field is handed on as its first character: a typed one as it is,
      // 'X' for X,T, and 0 for RIGHT, which types nothing.
      const uint32_t first = is_char ? code : code == KEY_XTHETAT ? 'X' : 0;
      sheet_field_entry(k->editor, target, 3, k->label, first);
      continue;
    }
    switch (code) {
      case KEY_UP:
      case KEY_DOWN:
        // Swaps the rows 1 and 2 (3 - 2 = 1, 3 - 1 = 2), so UP and DOWN act alike.
        current = 3 - current;
        break;
      case KEY_EXE: {
        // Asked again here because sheet_store_form can be called without sheet_store_screen's
        // check; EXE then does nothing.
        if (!sheet_editor_ready()) break;
        sheet_busy_start();
        const int result = sheet_store_range(start, end, start, target, kind);
        // A failed store keeps answer at 1: after the error box the form comes back with the
        // target still filled in.
        if (result == 0)
          answer = 0;
        else
          kglue_error_box(static_cast<uint32_t>(result));
        break;
      }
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
