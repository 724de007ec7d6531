#pragma once
// The shift state is cleared while a chooser is up and put back afterwards.
#include <cstdint>

#include "firmware/kernel/setup_record.h"

struct ShiftPause {
  uint8_t saved;
  ShiftPause() : saved(setup_shift_state()) { setup_set_shift_state(0); }
  ~ShiftPause() { setup_set_shift_state(saved); }
  ShiftPause(const ShiftPause&) = delete;
  ShiftPause& operator=(const ShiftPause&) = delete;
};
