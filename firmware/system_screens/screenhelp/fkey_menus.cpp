// Installing the storage screens' function-key menus, and dropping the
// labels a screen does not offer from application menu 0.
#include <cstring>
#include <initializer_list>

#include "firmware/system_screens/screenhelp/screenhelp.h"

namespace {
// The table last installed here: the only records these helpers change
// (menu 0 may hold a constant record of someone else).
FkeyMenu* g_installed = nullptr;

void drop_labels(std::initializer_list<int16_t> labels) {
  if (!g_installed || fkey_menu_record(0) != g_installed) return;
  for (FkeyEntry& e : g_installed->entry)
    for (int16_t label : labels)
      if (e.label == label) e = {0, 0, 0};
}
}  // namespace

void fls_install_fkey_menus(FkeyMenu* table, const FkeyMenu* source, int n) {
  if (!table || !source || n <= 0) return;
  std::memset(table, 0, sizeof(FkeyMenu) * static_cast<size_t>(n));
  std::memcpy(table, source, sizeof(FkeyMenu) * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) fkey_set_menu(i, &table[i]);
  g_installed = table;
}

void fls_fkey_drop_memory_labels() { drop_labels({910, 944}); }
void fls_fkey_drop_browser_labels() { drop_labels({55, 56, 141, 391, 909, 920, 944}); }
