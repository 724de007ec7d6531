#pragma once
// What the kernel's start, resets and application switch ask of the modules
// above it (the examination mode, CATALOG, the test mode's link). The
// start-up list (install_list.cpp) fills the table; an empty entry does
// nothing and an empty barred test bars nothing.
#include <cstdint>

struct KernUpperServices {
  void (*exam_start)();                            // the examination mode begins
  void (*exam_popup_barred)();                     // the "not in the examination mode" notice
  uint32_t (*app_barred_in_exam)(uint16_t index);  // 1 when the main-menu entry is barred
  void (*history_clear)();                         // CATALOG's History lists emptied
  void (*catalog_closed)();                        // CATALOG's open flag cleared
  void (*record_error_name)(uint32_t code);        // the evaluation link's last message (0: none)
};
extern KernUpperServices g_kern_upper;
