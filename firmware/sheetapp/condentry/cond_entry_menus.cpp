// The expression entry's function-key menus: the base menu and its TYPE,
// CELL and RELATNL sub-menus, and an empty fifth one.
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/sheetapp/condentry/cond_entry.h"

namespace {
constexpr int kMenuCount = 5;
// Labels.
constexpr int16_t kLabelGrab = 1356, kLabelType = 1224, kLabelColon = 515, kLabelIf = 516, kLabelCell = 1357,
                  kLabelRelations = 513, kLabelDollar = 1358, kLabelError = 1359, kLabelBlank = 1360, kLabelAnd = 254,
                  kLabelOr = 255, kLabelMin = 169, kLabelMax = 170, kLabelMean = 171, kLabelMed = 434, kLabelSum = 173,
                  kLabelProd = 174, kLabelEqual = 548;

constexpr FkeyEntry none() { return {0, FKEY_CTRL, 0}; }
constexpr FkeyEntry put(int16_t label, uint32_t code) { return {label, FKEY_CHAR, code}; }
constexpr FkeyEntry open(int16_t label, uint32_t menu) { return {label, FKEY_SUBMENU, menu}; }

const FkeyMenu kMenus[kMenuCount] = {
    {{{kLabelGrab, FKEY_CTRL, kCondEntryGrab},
      open(kLabelType, 1),
      put(kLabelColon, ':'),
      put(kLabelIf, 0xF700),
      open(kLabelCell, 2),
      open(kLabelRelations, 3)}},
    {{put(kLabelDollar, '$'), put(kLabelError, 0xF97B), put(kLabelBlank, 0xF97C), put(kLabelAnd, 0x7FB0),
      put(kLabelOr, 0x7FB1), none()}},
    // CellMin( CellMax( CellMean( CellMedian( CellSum( CellProd(.
    {{put(kLabelMin, 0x7FEB), put(kLabelMax, 0x7FEC), put(kLabelMean, 0x7FED), put(kLabelMed, 0x7FEE),
      put(kLabelSum, 0x7FE9), put(kLabelProd, 0x7FEA)}},
    // = ≠ > < ≥ ≤ (their labels follow one another).
    {{put(kLabelEqual, 0x3D), put(kLabelEqual + 1, 0x11), put(kLabelEqual + 2, 0x3E), put(kLabelEqual + 3, 0x3C),
      put(kLabelEqual + 4, 0x12), put(kLabelEqual + 5, 0x10)}},
    {{none(), none(), none(), none(), none(), none()}},
};
}  // namespace

const FkeyMenu* cond_entry_menu(int k) { return k >= 0 && k < kMenuCount ? &kMenus[k] : nullptr; }

void cond_entry_install_expression_menus() {
  for (int k = 0; k < kMenuCount; ++k) fkey_set_menu(k, &kMenus[k]);
}
