// The entry of the Notes strip kind: "TEXT1" opened with the notes menus.
#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/menu_families/menus.h"
#include "firmware/noterra/app/notr_app.h"
#include "firmware/noterra/fkeys/notr_fkeys.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"

namespace {
constexpr uint16_t kFamiliesOff = 100;
constexpr int16_t kOptnContext = 9, kVarsContext = 1;
constexpr int32_t kFirstMenu = 0;
// The loop's copy of the notes menus.
FkeyMenu g_menus[kNotrNotesMenus];
}  // namespace

uint32_t notr_app_entry() {
  g_math_edit.colour_mode = 0;  // no colour marking left over from another editor
  fkey_reset_all();
  const uint32_t first = notr_open_document("TEXT1");
  g_notr_state.modified = 1;
  for (int i = 0; i < kNotrNotesMenus; ++i) g_menus[i] = notr_notes_fkey_menus()[i];
  for (int i = 0; i < kNotrNotesMenus; ++i) fkey_set_menu(i, &g_menus[i]);
  g_fkey_family_disable = kFamiliesOff;
  fkey_build_optn_menus(kOptnContext);
  fkey_build_vars_menus(kVarsContext);
  fkey_push_level_menu(kFirstMenu);
  notr_main_loop(first, g_menus);
  return 1;
}
