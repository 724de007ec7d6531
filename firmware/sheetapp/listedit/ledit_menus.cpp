// Installing the list editor's menus from the stored records.
#include <cstring>

#include "firmware/menu_families/menus.h"
#include "firmware/sheetapp/listedit/ledit_menus.h"
#include "host/core/host_settings.h"

namespace {
// Builds the editor's menu set in the caller's array and opens its base level. The stored records
// are copied first, then single slots are replaced, and registration follows so that it hands over
// the finished menus.
constexpr int kBaseMenu = 2, kBaseRecord = 31;
constexpr int kHyperMenu = 23, kHyperAgain = 24;
constexpr int kCsvMenu = 28;
constexpr uint32_t kExamCsvCode = 36;  // the examination notice instead of the CSV menu
}  // namespace

void ledit_install_menus(FkeyMenu* work) {
  std::memcpy(work, kLeditStoredMenus, sizeof(FkeyMenu) * kLeditMenuCount);
  work[kBaseMenu] = kLeditStoredMenus[kBaseRecord];
  work[kHyperAgain] = kLeditStoredMenus[kHyperMenu];
  // In examination mode the first CSV key keeps its label but sends 36, which ledit_command
  // answers with ERR_EXAM_MODE.
  if (host_exam_state.load() == EXAM_ON)
    work[kCsvMenu].entry[0] = {work[kCsvMenu].entry[0].label, FKEY_CTRL, kExamCsvCode};
  for (int id = 0; id < kLeditMenuCount; ++id) fkey_set_menu(id, &work[id]);
  fkey_open_level(kBaseMenu);
  fkey_build_optn_menus(1);
  fkey_build_vars_menus(2);
  fkey_build_shift_menus(2);
  fkey_build_prgm_menus(0);
  fkey_build_alpha_menus(0);
}
