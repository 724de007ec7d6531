#include "firmware/kernel/kern_state.h"

#include <cstring>

uint8_t g_kern_context = 0;
uint8_t g_kern_guard = 2;
uint8_t g_kern_menu_flag = 0;
uint16_t g_kern_colour_request = 0;
uint8_t g_kern_full_colour = 1;
char g_kern_app_folder[9] = {};
uint8_t g_kern_key_flags = 0;

uint32_t kern_is_current_app(const char* folder) {
  if (!folder) return 0;
  return std::strcmp(folder, g_kern_app_folder) == 0 ? 1 : 0;
}

// Replaced by the kernel's contexts: until then there is no stack limit.
int32_t kern_stack_free() { return 0x7FFFFFFF; }
