// The range picker's function-key menu.
#include "firmware/sheetapp/grid/sheet_grid_menus.h"

#include "firmware/kernel/fkey_bar/fkey.h"
#include "registry/label_ids.h"

namespace {
// Ties six function-key labels to the SheetPickerCode values they deliver and installs them as
// application menu 0.
constexpr FkeyMenu kPickerMenu = {{{LABEL_SET, FKEY_CTRL, kPickerSet},
                                   {LABEL_GO, FKEY_CTRL, kPickerGo},
                                   {LABEL_TOP_UP, FKEY_CTRL, kPickerTop},
                                   {LABEL_TOP_LEFT, FKEY_CTRL, kPickerLeft},
                                   {LABEL_BOTTOM_DOWN, FKEY_CTRL, kPickerBottom},
                                   {LABEL_BOTTOM_RIGHT, FKEY_CTRL, kPickerRight}}};
}  // namespace

// The table has static storage, so the pointer handed over here stays valid after the return.
void sheet_grid_install_picker_menu() { fkey_set_menu(0, &kPickerMenu); }
