#pragma once
// Puts SETUP bits that a call changes for its duration back as they were,
// on every path out of the call.
#include <cstdint>

#include "firmware/kernel/setup_record.h"

class SetupBitsGuard {
 public:
  SetupBitsGuard(SetupByte byte, uint8_t mask)
      : byte_(byte), mask_(mask), saved_(static_cast<uint8_t>(g_setup_record[byte] & mask)) {}
  ~SetupBitsGuard() { g_setup_record[byte_] = static_cast<uint8_t>((g_setup_record[byte_] & ~mask_) | saved_); }
  SetupBitsGuard(const SetupBitsGuard&) = delete;
  SetupBitsGuard& operator=(const SetupBitsGuard&) = delete;

 private:
  SetupByte byte_;
  uint8_t mask_;
  uint8_t saved_;
};
