#pragma once
// Host service: what the window asks the firmware before it closes, so that
// an edited text is not lost. The firmware fills the table at start-up (its
// install list); the window posts each call with key_post_idle_task, so
// every hook runs on the firmware thread at a key wait, never on the
// window's. Until the firmware fills it, every hook is null.
#include <cstdint>
#include <string>

struct HostCloseServices {
  // 1 when an edited text is not saved; then `messages` holds the numbers of
  // the question and its Yes, No and Cancel answers, in that order.
  int (*unsaved_text)(int32_t messages[4]);
  // Saves that text: 1 when saved (or nothing was unsaved), 0 when the save
  // failed and the firmware shows why.
  int (*save_text)();
  // Message n in the current language: 1 and its text, in UTF-8 when
  // *code_page is 0, else as the raw bytes of that code page (932, 936);
  // 0 when no language has it.
  int (*message)(int32_t n, std::string* text, uint16_t* code_page);
};

void host_set_close_services(const HostCloseServices& services);
const HostCloseServices& host_close_services();
