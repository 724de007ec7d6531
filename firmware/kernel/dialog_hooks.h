#pragma once
// The modal screens the kernel shows (error boxes, message boxes, the popup
// stack) live above it in firmware/dialogs, because they read keys through
// the kernel. The kernel reaches them through this table, as it reaches the
// CATALOG through its key hooks; the install list fills it
// (dialogs_install). Kernel files call the kglue_ forwards of kern_screen_services.h,
// which do nothing while an entry is empty.
#include <cstdint>

#include "firmware/screen/popup/popup_frame.h"

struct DialogHooks {
  int (*error_report)(uint32_t code);         // the error box, closed by a key
  int (*error_box)(uint32_t code, int save);  // the same, saving the screen when `save`
  // The message popup of size class `size` with message numbers or texts.
  int (*message_popup)(const uint32_t* numbers, int size, int use_numbers, int press_exit, const char* const* texts);
  void (*text_box)(int size, const char* text);
  int (*popup_open)(int size);
  int (*popup_save_state)(CursorState* cursor, GraphCursorState* graph, int size);
  int (*popup_close)();
  void (*popup_stack_reset)();
};
extern DialogHooks g_dialog_hooks;
