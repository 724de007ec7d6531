#pragma once
// What the statistics result record asks of the screens: the error box (the
// dialogs', which tests replace) and the examination guard above it, filled
// at start-up (install_list.cpp). With a null error box, errors are
// returned without being shown.
#include <cstdint>

struct StatRecordServices {
  int (*show_error)(uint32_t code);        // the error box for a code
  void (*stack_guard)(uint32_t argument);  // the stack and examination guard
};
extern StatRecordServices stat_record_services;
