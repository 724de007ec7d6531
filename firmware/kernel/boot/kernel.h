#pragma once
// The kernel: boot, the system ("MAIN") and application ("CHLD") contexts,
// the jump codes that move between them, and the launches from the main menu.
// Firmware thread only.
#include <cstdint>

// Jump codes: what a fiber does when it lands at a base or resume point.
enum KernJumpCode : uint32_t {
  JUMP_RECORDED = 0,
  JUMP_MENU = 1,          // system base: the system loop shows the main menu
  JUMP_LAUNCH_SYSTEM = 2, // system base: kern_launch_in_system
  JUMP_LAUNCH_APP = 3,    // application base: run the application
  JUMP_MENU_OVER_APP = 4, // system resume: the main menu over the application
  JUMP_BACK_TO_APP = 5,   // application resume: the key wait goes on
  JUMP_STRIP_LEAVE = 6,
  JUMP_STRIP_RESUMED = 7,
  JUMP_STRIP_TOGGLE = 8,
  JUMP_STRIP_TOGGLED = 9,
  JUMP_RUN_EXIT_HOOK = 10, // application resume: run the application's exit hook
  JUMP_EXIT_HOOK_DONE = 11,
};

// Reset flags of kern_boot.
enum KernResetFlags : uint32_t { KERN_RESET_DEFAULTS = 1, KERN_RESET_MEMORY = 2 };

// The kernel's key filter and both contexts from the start. Never returns.
[[noreturn]] void kern_run();
// The system context's entry (its base point): the system loop.
void kern_system_base(uint32_t code);
// The application context's entry (its base point): runs the application;
// when its entry returns, nothing is suspended any more and the main menu
// follows.
void kern_app_base(uint32_t code);
// Drops both contexts and starts again from the boot.
[[noreturn]] void kern_restart_full();
uint32_t kern_boot();
void kern_defaults();
// Mode 0: the current language's messages again (English for a language
// index of 8 or more, Chinese in region 3).
void kern_select_message_tables(int mode);
void kern_cold_defaults();
uint32_t kern_resume(uint32_t code);
void kern_main_step();
uint32_t kern_launch_app(uint16_t index);
uint32_t kern_select_app(uint16_t index, uint16_t variant, uint32_t force);
void kern_leave_app();
void kern_clear_work_state();
void kern_reset_main_memory();
void kern_initialize_all();
void kern_reset_notice(int kind);
void kern_stack_screen();
// Reports an error code; 23 then restarts the firmware from the top.
void kern_report_or_restart(uint32_t code);
// The kernel's look at every key of a key wait: 1 pass it on, 0 consumed.
int kern_key_filter(int32_t* column, int32_t* row);
// Count of 0x55 bytes from a context's stack base upwards (never used since
// its last launch).
uint32_t kern_stack_untouched(int fiber);
// The menu's state that the kernel's defaults reset.
extern uint16_t g_menu_first_row;
extern uint16_t g_menu_previous;
extern uint8_t g_menu_redraw_request;
// 1 when the add-in place (record 21) is enabled.
uint32_t kern_addin_enabled();
// The saved-screen buffer: one whole screen image.
extern uint8_t g_kern_screen_buffer[];
