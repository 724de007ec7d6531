#pragma once
// The picker's function-key menu (F1 SET, F2 GO, F3 TOP↑, F4 TOP←, F5 BTM↓,
// F6 BTM→) and the control codes its keys deliver.
#include <cstdint>

enum SheetPickerCode : uint32_t {
  kPickerSet = 1,
  kPickerGo = 2,
  kPickerTop = 3,
  kPickerLeft = 4,
  kPickerBottom = 5,
  kPickerRight = 6,
};
// Installs the menu as application menu 0 (the caller saves and restores it).
void sheet_grid_install_picker_menu();
