#pragma once
// The two entry lines of the conditional format screen, edited in place on
// a condition's row from column 8 to 21: the expression of an Expression
// condition (with its five menus: GRAB, TYPE, ":", If, CELL, RELATNL) and
// a value V1 or V2 of a Value Of Cell condition. Texts are token strings of
// at most 255 bytes in 256-byte buffers. Each entry answers the key that
// ended it: KEY_EXE (the text replaced), KEY_EXIT (the old text kept) or
// KEY_QUIT. Firmware thread only.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"

#include "firmware/sheet/item/sheet_item.h"
#include "firmware/sheetapp/grid/sheet_grid.h"
#include "registry/message_ids.h"

constexpr int kCondEntryCapacity = 255;
constexpr int kCondEntryBuffer = kCondEntryCapacity + 1;
// The control code of GRAB on the expression entry's menu.
constexpr uint32_t kCondEntryGrab = 1;
// Row labels of the value entry.
constexpr int32_t kCondLabelExpression = MSG_EXPRE, kCondLabelValue = MSG_VALUE, kCondLabelV1 = MSG_V1,
                  kCondLabelV2 = MSG_V2;

// The expression entry on text row `row`. A first key (a character or a
// token; 0 none) starts an empty line with it; without one the line starts
// with the expression. `picking` opens the range picker first (GRAB on the
// screen); the picker starts from the target's cursor (null: cell A1). On EXE an empty line empties the expression;
// otherwise the brackets the 2-D input implies are written out.
uint32_t sheet_expression_entry(int row, char* expression, uint32_t first_key, int picking,
                                const SheetCursor* target = nullptr);

// The value entry on text row `row`, labelled by message `label` (V1, V2 or
// Value), for the condition's relation and type and the cell it is tested
// on. A value that is ERROR or BLANK starts an empty line; those two tokens
// typed replace the whole value at once. On EXE the text is checked as the
// condition would read it: an accepted one is stored in its stored form,
// a refused one shows its error box and the line stays open.
uint32_t sheet_value_entry(int row, char* value, uint32_t first_key, int32_t label, int relation, int type,
                           SheetCellRef cell);

// The expression entry's five menus installed as application menus 0-4
// (the callers save and restore them).
void cond_entry_install_expression_menus();
// One of them, for screens that show the same menus: 1 TYPE ($, ERROR,
// BLANK, And, Or), 2 CELL (the range functions), 3 RELATNL (= ≠ > < ≥ ≤).
constexpr int kCondMenuType = 1, kCondMenuCell = 2, kCondMenuRelations = 3;
const FkeyMenu* cond_entry_menu(int k);
