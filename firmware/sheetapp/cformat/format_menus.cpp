// The format screen's menus: conditions, type, the two pages of relations,
// format, the value rows, GRAB and the expression's menus.
#include "firmware/sheetapp/cformat/format_menus.h"

#include "firmware/kernel/fkey_bar/fkey.h"

namespace {
constexpr int16_t kLabelPage = 6, kLabelCond = 981, kLabelCellValue = 984, kLabelExpress = 985, kLabelRelation = 985,
                  kLabelSetForm = 994, kLabelNoForm = 995, kLabelBack = 996;
constexpr int16_t kLabelGrab = 1356, kLabelType = 1224, kLabelColon = 515, kLabelIf = 516, kLabelCell = 1357,
                  kLabelRelations = 513, kLabelError = 1359, kLabelBlank = 1360;

constexpr FkeyEntry none() { return {0, FKEY_CTRL, 0}; }
constexpr FkeyEntry key(int16_t label, uint32_t code) { return {label, FKEY_CTRL, code}; }
constexpr FkeyEntry put(int16_t label, uint32_t code) { return {label, FKEY_CHAR, code}; }
constexpr FkeyEntry open(int16_t label, uint32_t menu) { return {label, FKEY_SUBMENU, menu}; }
constexpr FkeyEntry relation(int r) { return key(static_cast<int16_t>(kLabelRelation + r), kKeyRelation1 + r); }
}  // namespace

const FkeyMenu kFormatMenus[kFormatOwnMenus] = {
    {{key(kLabelCond, kKeyCondition1), key(kLabelCond + 1, kKeyCondition1 + 1), key(kLabelCond + 2, kKeyCondition1 + 2),
      none(), none(), none()}},
    {{key(kLabelCellValue, kKeyCellValue), key(kLabelExpress, kKeyExpression), none(), none(), none(), none()}},
    {{relation(1), relation(2), relation(3), relation(4), relation(5), key(kLabelPage, kKeyRelationPage2)}},
    {{relation(6), relation(7), relation(8), none(), none(), key(kLabelBack, kKeyRelationPage1)}},
    {{key(kLabelSetForm, kKeySetFormat), key(kLabelNoForm, kKeyNoFormat), none(), none(), none(), none()}},
    {{none(), none(), none(), none(), none(), none()}},
    {{none(), put(kLabelError, 0xF97B), put(kLabelBlank, 0xF97C), none(), none(), none()}},
    {{key(kLabelGrab, kKeyGrab), none(), none(), none(), none(), none()}},
    {{key(kLabelGrab, kKeyGrab), open(kLabelType, 9), put(kLabelColon, ':'), put(kLabelIf, 0xF700),
      open(kLabelCell, 10), open(kLabelRelations, 11)}},
};
