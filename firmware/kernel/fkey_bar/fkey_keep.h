#pragma once
// The whole function-key state a screen opens over and gives back when it
// is left: every installed menu record (application menus and the family
// menus), the family kinds with their records as built, the family-disable
// word, the lock mask, and the level and shown stacks with the bar's labels.
// A screen that may reset the function-key system while it is up (the test
// menu's screens do) keeps it from its start and puts it back as its last
// step, so the application under it gets its bar and keys as they were.
// The bar colour is a setting, not part of the state: it is not kept.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"

struct FkeyKeep {
  const FkeyMenu* menus[FKEY_ID_COUNT];
  int16_t kinds[FAM_COUNT];
  uint16_t families_off;
  uint16_t lock;
  FkeyBarRecord bar;
};

void fkey_keep_save(FkeyKeep* keep);
void fkey_keep_restore(const FkeyKeep& keep);
