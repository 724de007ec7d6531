// The function-reference menu of the list editors: Y, r, Xt, Yt and X in
// Graph and Table, the first four in Dyna, Y alone in the statistics, sheet,
// Picture Plot and data-logger applications, none elsewhere.
#include "firmware/graph/funclist/func_edit_keys.h"

#include <initializer_list>

#include "firmware/kernel/kern_state.h"
#include "firmware/menu_families/menus.h"
#include "registry/label_ids.h"

namespace {
constexpr uint16_t kFamiliesOff = 0x60;
constexpr int16_t kClipKind = 1;
constexpr uint32_t kFirstToken = 0x7FF0;  // the graph function references in the same order

int reference_count() {
  if (kern_is_current_app("@GRAPH") || kern_is_current_app("@TABLE")) return 5;
  if (kern_is_current_app("@DYNA")) return 4;
  for (const char* f : {"@STAT", "@SSHEET", "@PICTPLT", "@D-LOG4", "@D-LOG5"})
    if (kern_is_current_app(f)) return 1;
  return 0;
}
}  // namespace

FuncEditKeys::FuncEditKeys() : saved_families_(g_fkey_family_disable) {
  fkey_save_menus(0, 0, saved_menu_);
  fkey_get_contexts(saved_kinds_);
  disp_save_cursor(&saved_cursor_);
  const int count = reference_count();
  for (int i = 0; i < 6; ++i)
    menu_.entry[i] = i < count ? FkeyEntry{static_cast<int16_t>(LABEL_Y + i), FKEY_CHAR, kFirstToken + i}
                               : FkeyEntry{0, FKEY_CTRL, 0};
  fkey_build_clip_menus(kClipKind);
  g_fkey_family_disable = kFamiliesOff;
  fkey_set_menu(0, &menu_);
  fkey_open_level(0);
  fkey_draw_bar();
}

void FuncEditKeys::show() const { fkey_draw_bar(); }

FuncEditKeys::~FuncEditKeys() {
  fkey_close_level();
  g_fkey_family_disable = saved_families_;
  fkey_set_contexts(saved_kinds_);  // rebuilds the caller's CLIP menus too
  fkey_restore_menus(0, 0, saved_menu_);
  disp_restore_cursor(&saved_cursor_);
}
