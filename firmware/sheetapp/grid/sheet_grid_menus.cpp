// The range picker's function-key menu.
#include "firmware/sheetapp/grid/sheet_grid_menus.h"

#include "firmware/kernel/fkey_bar/fkey.h"

namespace {
constexpr int16_t kLabelSet = 1340, kLabelGo = 976, kLabelTop = 977, kLabelLeft = 978, kLabelBottom = 979,
                  kLabelRight = 980;
constexpr FkeyMenu kPickerMenu = {{{kLabelSet, FKEY_CTRL, kPickerSet},
                                   {kLabelGo, FKEY_CTRL, kPickerGo},
                                   {kLabelTop, FKEY_CTRL, kPickerTop},
                                   {kLabelLeft, FKEY_CTRL, kPickerLeft},
                                   {kLabelBottom, FKEY_CTRL, kPickerBottom},
                                   {kLabelRight, FKEY_CTRL, kPickerRight}}};
}  // namespace

void sheet_grid_install_picker_menu() { fkey_set_menu(0, &kPickerMenu); }
