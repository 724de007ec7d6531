// The jump codes between the two contexts: launches, the main menu over a
// running application, exit hooks and the kernel's key filter.
//
// A base point is a fiber re-created at its entry with a code; a resume point
// is a suspended fiber continued with a code. Every place where a fiber
// gives up the processor hands the code it gets back to kern_resume, which
// loops, so repeated turns never deepen a stack.
#include <cstring>

#include "firmware/kernel/boot/app_start_cleanup.h"
#include "firmware/kernel/boot/kern_noterra_switches.h"
#include "firmware/kernel/boot/kern_upper_services.h"
#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/contexts/fiber.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/kern_storage_services.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/main_menu/app_table.h"
#include "firmware/kernel/main_menu/menu_main.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/kernel/timers/timers.h"
#include "host/core/calc_ram.h"
#include "host/core/host_message.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"

// Holds one screen; kern_main_step and launch_in_app both write it. kern_key_filter sets the guard
// to 3 before opening the menu, so MENU pressed there does not start a second one over the saved
// picture.
alignas(8) uint8_t g_kern_screen_buffer[kVideoMemorySize];

namespace {

// Noterra's switches; without them Noterra is refused and a strip key does nothing.
uint32_t notr_enter() { return g_kern_noterra.enter ? g_kern_noterra.enter() : 0; }
void notr_leave() {
  if (g_kern_noterra.leave) g_kern_noterra.leave();
}
void strip_leave() {
  if (g_kern_noterra.strip_leave) g_kern_noterra.strip_leave();
}
uint32_t strip_toggle() {
  // Any nonzero result serves here: kern_resume then goes back to CHLD with JUMP_STRIP_TOGGLED.
  constexpr uint32_t kNoAppStrip = 7;
  return g_kern_noterra.strip_toggle ? g_kern_noterra.strip_toggle() : kNoAppStrip;
}
uint32_t strip_resume() { return g_kern_noterra.strip_resume ? g_kern_noterra.strip_resume() : 0; }

// Fills a context's stack with 0x55 from its base up to 1,024 bytes below
// the current frame, so the diagnostic can tell how deep it went. Written
// here byte by byte, not by a call: a called memset's own frames (deep
// under a sanitizer) would lie inside the 1,024 bytes and be overwritten.
void fill_stack(int fiber) {
  uint8_t* base = fiber_stack_base(fiber);
  auto* frame = static_cast<uint8_t*>(__builtin_frame_address(0));
  // Has to run on the fiber being filled, since the end comes from the current frame. Less than
  // 4,096 bytes to fill is skipped: a frame 5,000 bytes above the base does nothing, one at 6,000
  // fills 4,976.
  if (!base || frame < base + 1024 + 4096) return;
  volatile uint8_t* const end = frame - 1024;
  // volatile keeps the compiler from turning this loop into a memset call.
  for (volatile uint8_t* p = base; p < end; ++p) *p = 0x55;
}

void reset_status_for_app() {
  g_sbar_enable = 1;
  // Compares the new choice with the old one, so launch_in_system calls this before it overwrites
  // g_kern_running.
  if (g_kern_selected.index != g_kern_running.index || g_kern_selected.variant != g_kern_running.variant) {
    kglue_status_title(0, nullptr, nullptr);
    kglue_status_extras_clear();
    uint8_t seven = 7;
    kglue_status_state(3, 3, &seven, &seven);
  }
  sbar_mark_dirty();
}

void run_app_entry(uint32_t first, uint32_t variant) {
  std::memset(g_video_memory, 0xFF, kVideoMemorySize);
  fkey_reset_all();
  kglue_status_title(0, nullptr, nullptr);
  kglue_status_extras_clear();
  sbar_mark_dirty();
  g_setup_record[SETUP_BASE_MODE] = 0;
  g_setup_record[SETUP_EXACT_RESULTS] = 0;
  g_kern_capture_state = 0;
  kern_app_start_cleanup();
  setup_set_shift_state(0);
  g_cursor.on = 0;
  g_kern_key_flags = 0;
  g_setup_record[SETUP_EVAL_CONTEXT] = 0;
  kglue_popup_stack_reset();
  if (g_kern_upper.record_error_name) g_kern_upper.record_error_name(0);
  g_kern_colour_request = 0x8000;
  g_kern_feature_byte = 1;
  g_kern_saved_guard = 0;
  g_kern_guard = 0;
  if (g_kern_upper.catalog_closed) g_kern_upper.catalog_closed();
  if (KernAppEntry entry = g_kern_entry) entry(first, variant);
}

// Runs on MAIN's fresh stack. Noterra, index 2, is run right here; other applications go to CHLD
// while MAIN stays suspended.
void launch_in_system() {
  fill_stack(FIBER_MAIN);
  g_kern_context = 0;
  kern_clear_work_state();
  reset_status_for_app();
  g_kern_running = g_kern_selected;
  if (g_kern_running.index == 2) {
    g_kern_strip_state = 1;
    if (notr_enter() == 0) {
      // A refused Noterra must not count as running, or kern_select_app would answer 3 to the next
      // attempt.
      g_kern_running.variant = 0xFFFF;
      g_kern_guard = 3;
      return;
    }
    run_app_entry(1, g_kern_running.variant);
    return;
  }
  g_kern_strip_state = 0;
  g_kern_launch = g_kern_running;
  g_kern_context = 0;
  // MAIN waits inside this call while the application runs; a code that later wakes it, such as
  // JUMP_MENU_OVER_APP, is worked off by kern_resume.
  kern_resume(fiber_jump_base(FIBER_CHLD, kern_app_base, JUMP_LAUNCH_APP));
}

void launch_in_app() {
  fill_stack(FIBER_CHLD);
  g_kern_context = 1;
  g_kern_saved_guard = 0;
  g_kern_guard = 0;
  kern_clear_work_state();
  g_kern_strip_state = 2;
  std::memcpy(g_kern_screen_buffer, g_video_memory, kVideoMemorySize);
  // First argument 0 marks an application started over Noterra, 1 an ordinary launch; the variant
  // comes from g_kern_launch, which launch_in_system fills.
  run_app_entry(g_kern_running.index == 2 ? 0 : 1, g_kern_launch.variant);
}

void popup_barred() {
  if (g_kern_upper.exam_popup_barred) g_kern_upper.exam_popup_barred();
}

bool barred_in_exam(uint16_t index) {
  return host_exam_state.load() == 1 && g_kern_upper.app_barred_in_exam && g_kern_upper.app_barred_in_exam(index);
}
}  // namespace

void kern_app_base(uint32_t code) {
  g_kern_context = 1;
  kern_resume(code);
  // The application has ended, so variant 0xFFFF lets the same one be chosen again.
  g_kern_running.variant = 0xFFFF;
  // A later jump code for CHLD, such as JUMP_RUN_EXIT_HOOK, arrives in this loop and is handled
  // before the menu is asked for again.
  for (;;) kern_resume(fiber_jump_base(FIBER_MAIN, kern_system_base, JUMP_MENU));
}

// The system context's entry: the system loop.
void kern_system_base(uint32_t code) {
  g_kern_context = 0;
  kern_resume(code);
  for (;;) {
    g_kern_guard = 3;
    kern_main_step();
  }
}

// Carries out a jump code and returns once the calling fiber may go on. Cases that hand over to
// the other fiber loop with the code they are later woken by.
uint32_t kern_resume(uint32_t code) {
  for (;;) {
    switch (code) {
      case JUMP_LAUNCH_SYSTEM:
        timer_delete_all();
        launch_in_system();
        return code;
      case JUMP_LAUNCH_APP:
        timer_delete_all();
        launch_in_app();
        return code;
      case JUMP_MENU_OVER_APP:
        kern_main_step();
        g_kern_guard = g_kern_saved_guard;
        // After MENU in an application, code 4 wakes MAIN, the menu runs, code 5 wakes CHLD, and
        // its key filter reports the key as consumed. MAIN waits here for the next code.
        code = fiber_jump_resume(FIBER_CHLD, JUMP_BACK_TO_APP);
        continue;
      case JUMP_BACK_TO_APP:
      case JUMP_STRIP_RESUMED:
        g_kern_context = 1;
        return code;
      case JUMP_STRIP_LEAVE:
        g_kern_context = 0;
        strip_leave();
        return code;
      case JUMP_STRIP_TOGGLE:
        g_kern_context = 0;
        // A strip launched from there has already come back to Noterra.
        if (strip_toggle() == 0) return code;
        code = fiber_jump_resume(FIBER_CHLD, JUMP_STRIP_TOGGLED);
        continue;
      case JUMP_STRIP_TOGGLED:
        if (setup_shift_state() == SHIFT_SHIFT) key_push_code(KEY_SHIFT, 0);
        g_kern_context = 1;
        return code;
      case JUMP_RUN_EXIT_HOOK: {
        g_kern_context = 1;
        KernExitHook hook = g_kern_app_exit_hook;
        // Cleared before the call, so the hook runs once even if it leads to another launch.
        g_kern_app_exit_hook = nullptr;
        if (hook) hook();
        code = fiber_jump_resume(FIBER_MAIN, JUMP_EXIT_HOOK_DONE);
        continue;
      }
      case JUMP_EXIT_HOOK_DONE:
        g_kern_context = 0;
        return code;
      default:
        return code;
    }
  }
}

// Puts the running application's state aside, runs the menu and restores that state if the menu
// comes back. A successful launch re-creates MAIN, so the second half is then not reached.
void kern_main_step() {
  KglueCursor cursor = kglue_cursor_save();
  uint8_t key_flags = g_kern_key_flags;
  g_kern_key_flags = 0;
  uint8_t shift = setup_shift_state();
  setup_set_shift_state(0);
  uint16_t family_off = g_fkey_family_disable;
  g_fkey_family_disable = 231;
  uint16_t frame = kglue_frame_colour();
  uint32_t timers = timer_pause_all();
  uint8_t full = g_kern_full_colour;
  g_kern_full_colour = 1;
  kglue_set_colour_mode(1);
  g_kern_colour_request = 0x8010;
  std::memcpy(g_kern_screen_buffer, g_video_memory, kVideoMemorySize);
  menu_main();
  std::memcpy(g_video_memory, g_kern_screen_buffer, kVideoMemorySize);
  kglue_set_frame_colour(frame);
  g_kern_full_colour = full;
  kglue_set_colour_mode(full);
  g_sbar_enable = 1;
  if (timers) timer_resume_all();
  setup_set_shift_state(shift);
  g_fkey_family_disable = family_off;
  kglue_cursor_restore(cursor);
  g_kern_key_flags = key_flags;
  sbar_redraw();
  host_request_repaint();
}

// Answers 0 when ready to launch, 1 when there is nothing to launch, 3 when that application and
// variant already run, and 9 when the examination mode bars it.
uint32_t kern_select_app(uint16_t index, uint16_t variant, uint32_t force) {
  if (index == 0xFFFF) {
    g_kern_entry = nullptr;
    return 1;
  }
  uint32_t records = kern_addin_enabled() ? kAppRecords : kAppRecords - 1;
  if (index >= records) {
    if (host_exam_state.load() == 1) {
      g_kern_menu_flag = 1;
      popup_barred();
      return 9;
    }
    return 1;
  }
  const AppRecord& r = g_app_table[index];
  g_kern_entry = r.entry;
  if (!r.folder) return 1;
  if (kstore_folder_ready(r.folder) != 0) return 1;
  g_kern_selected = {index, variant};
  if (!force && g_kern_running.index == index && g_kern_running.variant == variant) return 3;
  std::memset(g_kern_app_folder, 0, sizeof g_kern_app_folder);
  std::strncpy(g_kern_app_folder, r.folder, 8);  // ascii: an application folder name
  return 0;
}

uint32_t kern_launch_app(uint16_t index) {
  if (barred_in_exam(index)) {
    g_kern_menu_flag = 1;
    popup_barred();
    return 9;
  }
  g_kern_guard = 3;
  uint32_t r = kern_select_app(index, 0, 0);
  if (r != 0) {
    g_kern_guard = g_kern_saved_guard;
    return r;
  }
  // The hooks run after the selection has succeeded, so a refused launch does not end the running
  // application. g_kern_running still names the old application for the Noterra test below.
  kern_leave_app();
  if (g_kern_running.index == 2) notr_leave();
  fiber_jump_base(FIBER_MAIN, kern_system_base, JUMP_LAUNCH_SYSTEM);
  return 0;  // not reached: the system context starts afresh
}

// For a suspended application, code 10 sends CHLD to run its hook and code 11 brings MAIN back;
// then the system hook runs on the current stack.
void kern_leave_app() {
  // The application's exit hook runs in its own context, on its own stack.
  if (g_kern_app_exit_hook && fiber_current() == FIBER_MAIN && fiber_suspended(FIBER_CHLD))
    kern_resume(fiber_jump_resume(FIBER_CHLD, JUMP_RUN_EXIT_HOOK));
  if (KernExitHook hook = g_kern_sys_exit_hook) {
    g_kern_sys_exit_hook = nullptr;
    hook();
  }
}

int kern_key_filter(int32_t* column, int32_t* row) {
  if (g_kern_guard != 0) return 1;
  uint8_t shift = setup_shift_state();
  if (*column == 4 && *row == 9) {  // MENU
    if (g_kern_menu_flag || (shift & 3)) return 1;
    g_kern_guard = 3;
    // An application's key wait hands over to MAIN and continues here when the menu is left;
    // otherwise the menu runs on the current stack.
    if (g_kern_context == 1 && fiber_current() == FIBER_CHLD) {
      g_kern_context = 0;
      kern_resume(fiber_jump_resume(FIBER_MAIN, JUMP_MENU_OVER_APP));
    } else {
      kern_main_step();
    }
    return 0;
  }
  bool strip_key = !g_kern_menu_flag && shift == SHIFT_SHIFT && g_kern_running.index == 2;
  // The same key goes both ways: in the strip it leaves to Noterra, in Noterra it resumes the
  // strip.
  if (strip_key && *column == 2 && *row == 6 && g_kern_strip_state >= 2) {
    if (g_kern_context == 1 && fiber_current() == FIBER_CHLD) {
      kern_resume(fiber_jump_resume(FIBER_MAIN, JUMP_STRIP_LEAVE));
      return 0;
    }
    if (strip_resume() == 0) {
      // State 1 is below the 2 asked for above, so the next press of this key is passed on as an
      // ordinary key.
      g_kern_strip_state = 1;
      return 0;
    }
    kern_resume(fiber_jump_resume(FIBER_CHLD, JUMP_STRIP_RESUMED));
    return 0;
  }
  if (strip_key && *column == 3 && *row == 6 && g_kern_context == 1 && fiber_current() == FIBER_CHLD) {
    kern_resume(fiber_jump_resume(FIBER_MAIN, JUMP_STRIP_TOGGLE));
    return 0;
  }
  return 1;
}
