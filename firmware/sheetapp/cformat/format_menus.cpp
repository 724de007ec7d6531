// The format screen's menus: conditions, type, the two pages of relations,
// format, the value rows, GRAB and the expression's menus.
#include "firmware/sheetapp/cformat/format_menus.h"

#include "firmware/kernel/fkey_bar/fkey.h"
#include "registry/label_ids.h"

namespace {
// Defines the format screen's own function-key menus as one constant table, built by helpers that
// fill an entry as a control code, a character, a submenu or an empty slot. item_menu in
// format_draw.cpp chooses among them by FormatMenuId, and sheet_format_screen installs entry k as
// menu k.
constexpr FkeyEntry none() { return {0, FKEY_CTRL, 0}; }
constexpr FkeyEntry key(int16_t label, uint32_t code) { return {label, FKEY_CTRL, code}; }
constexpr FkeyEntry put(int16_t label, uint32_t code) { return {label, FKEY_CHAR, code}; }
constexpr FkeyEntry open(int16_t label, uint32_t menu) { return {label, FKEY_SUBMENU, menu}; }
// Relation 3 becomes code 53; run subtracts kKeyRelation1 to get it back.
constexpr FkeyEntry relation(int16_t label, int r) { return key(label, kKeyRelation1 + r); }
}  // namespace

// The entries must stay in FormatMenuId order, since the position is the menu number. The last one
// opens menus 9 to 11, which sheet_format_screen takes from cond_entry_menu.
const FkeyMenu kFormatMenus[kFormatOwnMenus] = {
    {{key(LABEL_COND1, kKeyCondition1), key(LABEL_COND2, kKeyCondition1 + 1), key(LABEL_COND3, kKeyCondition1 + 2),
      none(), none(), none()}},
    {{key(LABEL_CELLVAL, kKeyCellValue), key(LABEL_EXPRESS, kKeyExpression), none(), none(), none(), none()}},
    {{relation(LABEL_V1_LE_C_LE_V2, 1), relation(LABEL_C_LT_V1_V2_LT_C, 2), relation(LABEL_C_EQ_V1, 3),
      relation(LABEL_C_NE_V1, 4), relation(LABEL_C_GT_V1, 5), key(LABEL_NEXT_PAGE, kKeyRelationPage2)}},
    {{relation(LABEL_C_LT_V1, 6), relation(LABEL_C_GE_V1, 7), relation(LABEL_C_LE_V1, 8), none(), none(),
      key(LABEL_BACK, kKeyRelationPage1)}},
    {{key(LABEL_SETFORM, kKeySetFormat), key(LABEL_NOFORM, kKeyNoFormat), none(), none(), none(), none()}},
    {{none(), none(), none(), none(), none(), none()}},
    {{none(), put(LABEL_ERROR, 0xF97B), put(LABEL_BLANK, 0xF97C), none(), none(), none()}},
    {{key(LABEL_GRAB, kKeyGrab), none(), none(), none(), none(), none()}},
    {{key(LABEL_GRAB, kKeyGrab), open(LABEL_TYPE, 9), put(LABEL_COLON, ':'), put(LABEL_IF, 0xF700),
      open(LABEL_CELL, 10), open(LABEL_RELATNL, 11)}},
};
