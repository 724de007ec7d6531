#pragma once
// The services the key reader calls on particular keys. Later parts of the
// system fill these in; an empty hook does nothing and the gate refuses.
#include <cstdint>

struct KeyHooks {
  uint32_t (*test_mode_gate)();          // 1 lets ALPHA-lock EXE into the test mode
  void (*test_mode_run)();
  uint32_t (*catalog_run)(uint32_t mode); // the chosen code, 0 for none
  void (*pict_capture_screen)();
  void (*var_addin_list)();
  void (*popup_stack_guard)(uint32_t with_screen);  // examination-mode popup
  void (*exam_elapsed_popup)();
};
extern KeyHooks g_key_hooks;
