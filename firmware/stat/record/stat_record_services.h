#pragma once
// What the statistics result record asks of the screens above it: the error
// box and the examination guard, filled at start-up (install_list.cpp).
// Unfilled, errors are returned without being shown.
#include <cstdint>

struct StatRecordServices {
  int (*show_error)(uint32_t code);        // the error box for a code
  void (*stack_guard)(uint32_t argument);  // the stack and examination guard
};
extern StatRecordServices stat_record_services;
