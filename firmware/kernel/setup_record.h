#pragma once
// The 200-byte SETUP record: every setting of the calculator is one byte.
#include <cstdint>

constexpr uint32_t kSetupSize = 200;
extern uint8_t g_setup_record[kSetupSize];

enum SetupByte : uint32_t {
  SETUP_ANGLE = 19,
  SETUP_SHIFT_STATE = 20,  // ShiftState
  SETUP_INSERT = 21,       // 1 overwrite, 2 insert
  SETUP_GRAPH_TYPE = 24,
  SETUP_COMPLEX = 42,
  SETUP_DISPLAY_FORMAT = 43,
  SETUP_INPUT_MODE = 83,
  SETUP_FRACTION = 87,
};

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
