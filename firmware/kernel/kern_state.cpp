/*
 * Holds the kernel's shared state and the small helpers that read or change it with a rule
 * attached. The context byte picks which exit-hook slot a registration lands in, and a screen that
 * runs other code saves and restores both slots together. The stack helper measures the room left
 * in the current fiber.
 */
#include "firmware/kernel/kern_state.h"

#include <cstring>

#include "firmware/kernel/contexts/fiber.h"
#include "host/core/host_settings.h"

uint8_t g_kern_context = 0;
uint8_t g_kern_guard = 2;
uint8_t g_kern_saved_guard = 0;
uint8_t g_kern_menu_flag = 0;
uint16_t g_kern_colour_request = 0;
uint8_t g_kern_full_colour = 1;
char g_kern_app_folder[9] = {};
uint8_t g_kern_key_flags = 0;
uint8_t g_kern_feature_byte = 0;
uint32_t kern_ready_word = 0;
uint8_t g_kern_strip_state = 0;
KernRecordRef g_kern_selected = {0, 0};
KernRecordRef g_kern_running = {0, 0xFFFF};
KernRecordRef g_kern_launch = {0, 0};
KernAppEntry g_kern_entry = nullptr;
KernExitHook g_kern_app_exit_hook = nullptr;
KernExitHook g_kern_sys_exit_hook = nullptr;
uint32_t g_kern_capture_state = 0;

uint32_t kern_is_current_app(const char* folder) {
  if (!folder) return 0;
  return std::strcmp(folder, g_kern_app_folder) == 0 ? 1 : 0;  // ascii: application folder names
}

int32_t kern_stack_free() {
  int fiber = fiber_current();
  // Outside a fiber the largest int32_t is returned, so a test for enough room passes.
  if (fiber < 0) return 0x7FFFFFFF;
  auto sp = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  auto base = reinterpret_cast<uintptr_t>(fiber_stack_base(fiber));
  // The stack grows down towards its base: a frame at 0x1800 over a base of 0x1000 leaves 2048
  // bytes.
  return sp > base ? static_cast<int32_t>(sp - base) : 0;
}

uint8_t kern_exam_masked_flag() { return host_exam_state.load() == 1 ? 0 : g_kern_feature_byte; }

void kern_set_exit_hook(KernExitHook hook) {
  if (g_kern_context)
    g_kern_app_exit_hook = hook;
  else
    g_kern_sys_exit_hook = hook;
}

KernExitHooks kern_exit_hooks_save() { return {g_kern_app_exit_hook, g_kern_sys_exit_hook}; }

void kern_exit_hooks_restore(const KernExitHooks& saved) {
  g_kern_app_exit_hook = saved.app;
  g_kern_sys_exit_hook = saved.sys;
}

void kern_set_launch_entry(KernAppEntry entry, uint16_t variant) {
  g_kern_entry = entry;
  g_kern_launch = {0, variant};
}
