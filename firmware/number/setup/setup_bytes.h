#pragma once
// The 200-byte SETUP record: every setting of the calculator is one byte.
// It lives with the numbers, the lowest module that reads it (angle unit,
// number base, exact forms); the kernel's setup_record.h adds the SHIFT
// state that the key reader keeps in it.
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
