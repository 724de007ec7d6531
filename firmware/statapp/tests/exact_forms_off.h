#pragma once
// Exact forms off while a statistics computation runs: SETUP byte 98 saved,
// cleared and put back when the scope ends, whatever path leaves it.
#include <cstdint>

#include "firmware/kernel/setup_record.h"

class ExactFormsOff {
 public:
  ExactFormsOff() : saved_(g_setup_record[SETUP_EXACT_RESULTS]) { g_setup_record[SETUP_EXACT_RESULTS] = 0; }
  ~ExactFormsOff() { g_setup_record[SETUP_EXACT_RESULTS] = saved_; }
  ExactFormsOff(const ExactFormsOff&) = delete;
  ExactFormsOff& operator=(const ExactFormsOff&) = delete;

 private:
  uint8_t saved_;
};
