// The function keys of the operation screens: their own level over the
// browser's, given back as it was when the screen closes.
#include <cstring>

#include "firmware/browser/ops/browse_ops.h"
#include "firmware/kernel/setup_record.h"
#include "registry/label_ids.h"

namespace {
constexpr uint16_t kScreenFamilyOff = 247;
}

void browse_screen_begin(BrowseScreenKeys* keys) {
  fkey_save_menus(0, 1, keys->menus);
  keys->family_disable = g_fkey_family_disable;
  std::memset(&keys->menu, 0, sizeof keys->menu);
  if (g_browse.mode == 12) {
    keys->menu.entry[4] = {LABEL_CASE_SWAP, FKEY_CTRL, kBrowseCaseKey};
  } else {
    keys->menu.entry[0] = {LABEL_APOSTROPHE, FKEY_CHAR, '\''};
    keys->menu.entry[1] = {LABEL_TILDE, FKEY_CHAR, '~'};
  }
  if (g_browse.mode == 8) {
    keys->menu.entry[4] = {LABEL_G3M, FKEY_CTRL, kBrowseG3mKey};
    keys->menu.entry[5] = {LABEL_G2M, FKEY_CTRL, kBrowseG2mKey};
  }
  fkey_set_menu(0, &keys->menu);
  fkey_open_level(0);
  g_fkey_family_disable = kScreenFamilyOff;
}

void browse_screen_end(BrowseScreenKeys* keys) {
  fkey_close_level();
  fkey_restore_menus(0, 1, keys->menus);
  g_fkey_family_disable = keys->family_disable;
  setup_set_shift_state(SHIFT_NONE);
}
