// Keeping the function-key state across a screen that may reset it.
#include "firmware/kernel/fkey_bar/fkey_keep.h"

#include "firmware/kernel/fkey_bar/fkey_internal.h"

void fkey_keep_save(FkeyKeep* keep) {
  for (int32_t id = 0; id < FKEY_ID_COUNT; ++id) keep->menus[id] = fkey_menu_record(id);
  fkey_get_contexts(keep->kinds);
  keep->families_off = g_fkey_family_disable;
  keep->lock = fkey_lock_get();
  fkey_bar_save(&keep->bar);
}

void fkey_keep_restore(const FkeyKeep& keep) {
  // The family records are shared buffers that any screen's builder call
  // overwrites: build them again for the kept kinds, then put every record
  // pointer back as it was (an application's own record in a family range
  // too) and the kinds themselves, whichever builders are installed.
  fkey_set_contexts(keep.kinds);
  for (int32_t id = 0; id < FKEY_ID_COUNT; ++id) fkey_put_record(id, keep.menus[id]);
  for (int f = 0; f < FAM_COUNT; ++f) g_fkey_family_kind[f] = keep.kinds[f];
  g_fkey_family_disable = keep.families_off;
  fkey_lock_reset();
  fkey_lock_set(keep.lock);
  fkey_bar_restore(&keep.bar);
}
