// The field editors of the command screens: number, name and formula
// entries on one row, the formula entry with the CELL menus.
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/sheetapp/condentry/cond_entry.h"
#include "firmware/sheetapp/sheetcmd/sheet_cmd_internal.h"
#include "firmware/sheetapp/sheetcmd/sheet_commands.h"
#include "registry/label_ids.h"

namespace {
constexpr int kFormulaMenus = 3;

constexpr FkeyEntry put(int16_t label, uint32_t code) { return {label, FKEY_CHAR, code}; }
constexpr FkeyEntry open(int16_t label, uint32_t menu) { return {label, FKEY_SUBMENU, menu}; }
constexpr FkeyEntry none() { return {0, FKEY_CTRL, 0}; }

// $, :, CellIf(, then the range functions and the relations as the
// condition entry shows them.
constexpr FkeyMenu kFormulaTop = {{put(LABEL_DOLLAR, '$'), put(LABEL_COLON, ':'), put(LABEL_IF, 0x7FEF),
                                   open(LABEL_CELL, 1), open(LABEL_RELATNL, 2), none()}};

struct FieldKind {
  int mode, length;
};
FieldKind field_kind(int kind) {
  switch (kind) {
    case 1:
    case 2:
      return {kLineNumber, 12};
    case 3:
    case 4:
    case 6:
      return {kLineName, 6};
    case 5:
      return {kLineName, 26};
    default:
      return {kLineText, 255};
  }
}
}  // namespace

int sheet_field_entry(int kind, char* text, int row, int32_t label, uint32_t first_key) {
  const FieldKind k = field_kind(kind);
  const FkeyMenu* saved[kFormulaMenus];
  const bool formula = kind == 7;
  if (formula) {
    fkey_save_menus(0, kFormulaMenus - 1, saved);
    fkey_set_menu(0, &kFormulaTop);
    fkey_set_menu(1, cond_entry_menu(kCondMenuCell));
    fkey_set_menu(2, cond_entry_menu(kCondMenuRelations));
    fkey_open_level(0);
    fkey_draw_bar();
  }
  const uint32_t key = sheet_edit_line(row, label, text, k.length, first_key, k.mode);
  if (formula) {
    fkey_close_level();
    fkey_restore_menus(0, kFormulaMenus - 1, saved);
  }
  return key == KEY_EXE ? 0 : -2;
}
