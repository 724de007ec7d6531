#pragma once
// Exact forms off while a statistics computation runs: SETUP byte 98 saved,
// cleared and put back when the scope ends, whatever path leaves it.
#include <cstdint>

#include "firmware/kernel/setup_record.h"

class ExactFormsOff {
 public:
  ExactFormsOff() : saved_(g_setup_record[kByte]) { g_setup_record[kByte] = 0; }
  ~ExactFormsOff() { g_setup_record[kByte] = saved_; }
  ExactFormsOff(const ExactFormsOff&) = delete;
  ExactFormsOff& operator=(const ExactFormsOff&) = delete;

 private:
  static constexpr uint32_t kByte = 98;
  uint8_t saved_;
};
