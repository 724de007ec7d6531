#pragma once
// The SETUP record (firmware/number/setup/setup_bytes.h) and the SHIFT state
// the key reader keeps in it.
#include <cstdint>

#include "firmware/number/setup/setup_bytes.h"

// ShiftState values.
enum ShiftState : uint8_t {
  SHIFT_NONE = 0,
  SHIFT_SHIFT = 1,
  SHIFT_CLIP = 2,
  SHIFT_ALPHA = 4,
  SHIFT_ALPHA_LOWER = 8,
  SHIFT_ALPHA_LOCK = 132,
  SHIFT_ALPHA_LOWER_LOCK = 136,
};

inline uint8_t setup_shift_state() { return g_setup_record[SETUP_SHIFT_STATE]; }
// Sets the ShiftState and marks the status area dirty when it changes.
void setup_set_shift_state(uint8_t value);
