// The editor's function-key records, installed as application menus 20 to
// 107 (menu = 20 + record index). Their contents are data: see
// tools/menu-tables/progedit_menus.txt.
#include "firmware/python/progedit/progedit_menus.h"

namespace {
constexpr FkeyMenu kEmpty = {};
}  // namespace

void pedit_install_menus() {
  for (int m = kPeditFirstMenu; m <= kPeditLastMenu; ++m) fkey_set_menu(m, &kEmpty);
  for (int i = 0; i < g_pedit_menu_record_count; ++i)
    fkey_set_menu(g_pedit_menu_records[i].id, &g_pedit_menu_records[i].menu);
}
