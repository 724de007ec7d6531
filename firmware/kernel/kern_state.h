#pragma once
// The kernel's plain globals that the key reader, the status area, the
// function-key menus and the kernel's own screens share.
#include <cstdint>

// 0 the system context runs, 1 the application context.
extern uint8_t g_kern_context;
// 0 while an application runs normally; nonzero while the kernel or a modal
// system screen runs (no resume points, the key filter passes every key).
extern uint8_t g_kern_guard;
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

// 1 when `folder` equals the current application folder.
uint32_t kern_is_current_app(const char* folder);
// Bytes between the caller's frame and the base of the current context's stack.
int32_t kern_stack_free();
