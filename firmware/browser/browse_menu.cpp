// The function keys of the moment: the mode's own keys, the single key of
// the save flavour, or the reduced keys of an empty folder.
#include "firmware/browser/browse_internal.h"
#include "registry/label_ids.h"

namespace {
constexpr FkeyEntry kNone = {0, FKEY_CTRL, 0};
FkeyEntry key(int16_t label) { return {label, FKEY_CTRL, static_cast<uint32_t>(label)}; }
}  // namespace

void browse_install_menu() {
  const BrowseMode& m = kBrowseModes[g_browse.mode];
  FkeyMenu menu = m.menu, sub = m.sub_menu;
  if (browse_save_mode()) {
    BrowseEntry* e = browse_current();
    int16_t label = g_browse.flag1 == 3 ? LABEL_SAVE : g_browse.flag1 == 4 ? LABEL_LOAD : LABEL_SAVE_AS;
    // On a folder the single key opens it.
    if (e && e->folder_label[0]) label = LABEL_OPEN;
    menu = {{key(label), kNone, kNone, kNone, kNone, kNone}};
    sub = {{kNone, kNone, kNone, kNone, kNone, kNone}};
  } else if (g_browse.list.count == 0) {
    menu = m.empty_menu;
    sub = {{key(LABEL_MKFLDR), kNone, kNone, kNone, kNone, kNone}};
  } else if (g_browse.mode == 8 && g_browse.level >= 3) {
    menu.entry[3] = kNone;
  }
  g_browse.menu = menu;
  g_browse.sub_menu = sub;
}
