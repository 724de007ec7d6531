// The function keys follow the current strip: families switched on and off
// by its kind and, in document mode, the three app menus picked for it.
#include <cstring>

#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/noterra/fkeys/notr_fkeys.h"
#include "firmware/noterra/state/notr_state.h"

namespace {
constexpr uint16_t kCatalogOff = FKEY_OFF_CATALOG;  // 0x80
constexpr uint16_t kClipOff = FKEY_OFF_CLIP;        // 0x10

// The document records of app menus 0, 1 and 2 for a base kind; false for
// kinds that keep the menus as they are.
bool records_for(uint8_t base, int out[3]) {
  auto take = [&](int a, int b, int c) {
    out[0] = a, out[1] = b, out[2] = c;
    return true;
  };
  switch (base) {
    case kNotrKindValue:
    case kNotrKindSeparator:
      return take(1, 5, 1);
    case kNotrKindCalc:
      return take(1, 4, 7);
    case kNotrKindApp:
      return take(2, 22, 2);
    case kNotrKindLine:
    case kNotrKind2D:
      return take(0, 3, 6);
    case kNotrKindPicture:
      return take(19, 20, 19);
    default:
      return false;
  }
}
}  // namespace

void notr_set_clip_kind(int16_t kind) {
  if (FkeyFamilyBuilder build = g_fkey_family_builders[FAM_CLIP])
    build(kind);
  else
    g_fkey_family_kind[FAM_CLIP] = kind;
}

void notr_install_notes_fkeys() {
  for (int id = 0; id < kNotrNotesMenus; ++id) fkey_set_menu(id, &notr_notes_fkey_menus()[id]);
}

void notr_strip_fkeys(uint32_t kind_word, const FkeyMenu* menus) {
  const uint8_t kind = static_cast<uint8_t>(kind_word >> 24);
  const uint8_t base = kind & ~kNotrMemoBit;
  if (base == kNotrKindValue || base == kNotrKindSeparator || base == kNotrKindPicture)
    g_fkey_family_disable |= kCatalogOff;
  else
    g_fkey_family_disable &= static_cast<uint16_t>(~kCatalogOff);
  if (base == kNotrKindApp) {
    notr_set_clip_kind(1);
    g_fkey_family_disable |= kClipOff;
  } else if (base == kNotrKindLine) {
    notr_set_clip_kind(1);
    g_fkey_family_disable &= static_cast<uint16_t>(~kClipOff);
  } else if (base == kNotrKindPicture) {
    g_fkey_family_disable |= kClipOff;
  } else {
    notr_set_clip_kind(2);
    g_fkey_family_disable &= static_cast<uint16_t>(~kClipOff);
  }

  int records[3];
  if (!menus || !doc_is_notr1(g_notr_state.doc_item) || !records_for(base, records)) return;
  // The menu the user sees most: app menu 1 for the value-like kinds.
  const int watched = base == kNotrKindCalc || base == kNotrKindValue || base == kNotrKindSeparator ? 1 : 0;
  const FkeyMenu* before = nullptr;
  fkey_save_menus(watched, watched, &before);
  for (int id = 0; id < 3; ++id) fkey_set_menu(id, &menus[records[id]]);
  if (fkey_menu_record(watched) == before) return;
  const int32_t top = fkey_top_menu();
  if (top == 4) {
    fkey_reset_to_base();
    fkey_push_menu(1);
    fkey_push_menu(4);
  } else if (top >= FKEY_APP_FIRST && top < FKEY_OPTN_FIRST) {
    fkey_reset_to_base();
  }
}
