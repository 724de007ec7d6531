// The expression entry's function-key menus: the base menu and its TYPE,
// CELL and RELATNL sub-menus, and an empty fifth one.
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/sheetapp/condentry/cond_entry.h"
#include "registry/label_ids.h"

namespace {
// A key of these menus either types a character or token code into the line, opens another menu or
// sends a control code. cond_entry_install_expression_menus puts table row k into application menu
// k, so the sub-menu numbers in the first row serve both as table rows and as installed menus.
// cond_entry_menu hands out the same rows without installing them.
constexpr int kMenuCount = 5;

constexpr FkeyEntry none() { return {0, FKEY_CTRL, 0}; }
constexpr FkeyEntry put(int16_t label, uint32_t code) { return {label, FKEY_CHAR, code}; }
constexpr FkeyEntry open(int16_t label, uint32_t menu) { return {label, FKEY_SUBMENU, menu}; }

// The row order is fixed by the open() entries and by the kCondMenu constants, which hold these
// indexes as plain numbers.
const FkeyMenu kMenus[kMenuCount] = {
    {{{LABEL_GRAB, FKEY_CTRL, kCondEntryGrab},
      open(LABEL_TYPE, 1),
      put(LABEL_COLON, ':'),
      put(LABEL_IF, 0xF700),
      open(LABEL_CELL, 2),
      open(LABEL_RELATNL, 3)}},
    {{put(LABEL_DOLLAR, '$'), put(LABEL_ERROR, 0xF97B), put(LABEL_BLANK, 0xF97C), put(LABEL_AND, 0x7FB0),
      put(LABEL_OR, 0x7FB1), none()}},
    // CellMin( CellMax( CellMean( CellMedian( CellSum( CellProd(.
    {{put(LABEL_MIN, 0x7FEB), put(LABEL_MAX, 0x7FEC), put(LABEL_MEAN, 0x7FED), put(LABEL_MED_434, 0x7FEE),
      put(LABEL_SUM, 0x7FE9), put(LABEL_PROD, 0x7FEA)}},
    // = ≠ > < ≥ ≤.
    {{put(LABEL_EQUAL, 0x3D), put(LABEL_NOT_EQUAL, 0x11), put(LABEL_GREATER_550, 0x3E), put(LABEL_LESS, 0x3C),
      put(LABEL_GREATER_EQUAL, 0x12), put(LABEL_LESS_EQUAL, 0x10)}},
    {{none(), none(), none(), none(), none(), none()}},
};
}  // namespace

// An index outside 0 to 4 gives null.
const FkeyMenu* cond_entry_menu(int k) { return k >= 0 && k < kMenuCount ? &kMenus[k] : nullptr; }

void cond_entry_install_expression_menus() {
  for (int k = 0; k < kMenuCount; ++k) fkey_set_menu(k, &kMenus[k]);
}
