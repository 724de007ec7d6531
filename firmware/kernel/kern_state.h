#pragma once
// The kernel's plain globals that the key reader, the status area, the
// function-key menus and the kernel's own screens share.
#include <cstdint>

// 0 the system context runs, 1 the application context.
extern uint8_t g_kern_context;
// 0 while an application runs normally; nonzero while the kernel or a modal
// system screen runs (no resume points, the key filter passes every key).
extern uint8_t g_kern_guard;
// The guard to restore when control returns to an application.
extern uint8_t g_kern_saved_guard;
// 1 while the main menu is on screen.
extern uint8_t g_kern_menu_flag;
// Bit 15 pending, bit 4 full colour, bit 0 black display colour.
extern uint16_t g_kern_colour_request;
// 1 while the screen is in full-colour mode.
extern uint8_t g_kern_full_colour;
// The running application's folder name (8 bytes and a 0).
extern char g_kern_app_folder[9];
// The key-flag byte that modal screens save and clear.
extern uint8_t g_kern_key_flags;
// Set to 1 at every application start; read through kern_exam_masked_flag.
extern uint8_t g_kern_feature_byte;
// While 1, long drawing and calculations show no busy indicator before they
// start; 0 unless a screen sets it.
extern uint32_t kern_ready_word;
// 0 no strip machinery, 1 Noterra runs in the system context, 2 an
// application runs in the application context.
extern uint8_t g_kern_strip_state;

// Application table places: selected, running and the launch pair.
// A running variant of 0xFFFF means nothing is suspended under the menu.
struct KernRecordRef {
  uint16_t index;
  uint16_t variant;
};
extern KernRecordRef g_kern_selected;
extern KernRecordRef g_kern_running;
extern KernRecordRef g_kern_launch;

using KernAppEntry = void (*)(uint32_t first, uint32_t variant);
using KernExitHook = void (*)();
// The entry of the record being launched.
extern KernAppEntry g_kern_entry;
// Exit hooks of the application context and of the system context.
extern KernExitHook g_kern_app_exit_hook;
extern KernExitHook g_kern_sys_exit_hook;

// The screen-capture state word: 0 allows a capture (cleared at every start).
extern uint32_t g_kern_capture_state;

// 1 when `folder` equals the current application folder.
uint32_t kern_is_current_app(const char* folder);
// Bytes between the caller's frame and the base of the current context's
// stack (a large number outside the kernel's contexts).
int32_t kern_stack_free();
// The feature byte, or 0 while the examination mode runs.
uint8_t kern_exam_masked_flag();
// Registers an application's exit function in the slot of the context it
// runs in.
void kern_set_exit_hook(KernExitHook hook);
// Both contexts' exit hooks, kept by a screen that runs another
// application's code and put back when it is left.
struct KernExitHooks {
  KernExitHook app, sys;
};
KernExitHooks kern_exit_hooks_save();
void kern_exit_hooks_restore(const KernExitHooks& saved);
// The record a strip switch launches: its entry and variant.
void kern_set_launch_entry(KernAppEntry entry, uint16_t variant);
