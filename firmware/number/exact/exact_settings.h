// The two SETUP bytes that govern exact forms.
#pragma once
#include <cstdint>

#include "firmware/number/setup/setup_bytes.h"

inline bool exact_manual_simp() { return g_setup_record[SETUP_SIMP_STATE] != 0; }
inline bool exact_results_on() { return g_setup_record[SETUP_EXACT_RESULTS] != 0; }

// The exact-form setting (SETUP byte 98) is the opposite of the input mode
// while a typed value is evaluated, and comes back on every way out.
class ExactFormScope {
 public:
  ExactFormScope() : ExactFormScope(g_setup_record[SETUP_INPUT_MODE] == 0) {}
  // Exact forms kept (a stored element read as it is kept, surd and pi
  // forms included) or made plain.
  explicit ExactFormScope(bool exact) : saved_(g_setup_record[SETUP_EXACT_RESULTS]) {
    g_setup_record[SETUP_EXACT_RESULTS] = exact ? 1 : 0;
  }
  ~ExactFormScope() { g_setup_record[SETUP_EXACT_RESULTS] = saved_; }
  ExactFormScope(const ExactFormScope&) = delete;
  ExactFormScope& operator=(const ExactFormScope&) = delete;

 private:
  uint8_t saved_;
};
