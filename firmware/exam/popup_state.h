#pragma once
// What an examination popup takes over while it shows and gives back after:
// the function-key bar's labels, the family-disable bits, the ShiftState,
// the cursor with the graph cursor, the three key flags, the function-key
// lock, the screen (into a buffer, by the full-colour flag) and the
// screen-capture state. Places not asked for are left alone.
#include <cstdint>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"

enum PopupStatePlaces : uint32_t {
  PS_FKEY_BAR = 1u << 0,
  PS_FAMILY_BITS = 1u << 1,
  PS_SHIFT = 1u << 2,
  PS_CURSOR = 1u << 3,
  PS_KEY_FLAGS = 1u << 4,
  PS_FKEY_LOCK = 1u << 5,
  PS_SCREEN = 1u << 6,  // needs `screen`
  PS_CAPTURE = 1u << 7,
  PS_ALL = 0xFF,
};
// Values set while the popup shows.
constexpr uint16_t kPopupFamilyOff = 231;
constexpr uint16_t kPopupExamLock = 0x800;
constexpr uint32_t kPopupCaptureOff = 99;

struct PopupStateRecord {
  uint32_t places;
  FkeyBarRecord bar;
  uint16_t family_bits;
  uint8_t shift;
  CursorState cursor;
  GraphCursorState graph;
  uint32_t key_last_char, key_last_ctrl;
  uint8_t key_flags;
  uint16_t fkey_lock;
  uint8_t full_colour;
  uint8_t* screen;  // the popup area, exact or packed by full_colour
  uint32_t capture;
  bool bar_saved;
};

// Fills the places asked for and sets the popup values.
void popup_state_save(PopupStateRecord* r, uint32_t places, uint8_t* screen);
void popup_state_restore(PopupStateRecord* r);
