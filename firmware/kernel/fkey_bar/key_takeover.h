#pragma once
// What a modal screen over an application (the CATALOG, the help QR code)
// takes over from its keys and gives back: the family-disable word, the
// F-key contexts and application menus (the SHIFT family rebuilt for the
// screen's context), the text cursor (switched off) and the ShiftState
// (cleared). Kept in the caller's globals: such screens wait for keys.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/screen/popup/popup_frame.h"

struct KeyTakeover {
  uint16_t families;
  int16_t kinds[FAM_COUNT];
  const FkeyMenu* app_menus[FKEY_APP_LAST + 1];
  CursorState cursor;
  uint8_t shift;
};

void key_takeover_save(KeyTakeover* s, uint16_t families_off, int16_t shift_context);
void key_takeover_restore(const KeyTakeover* s);
