// Start and boot: the full-restart point, the kernel's defaults, the RAM
// signature and main-memory checks, and the reset notice.
#include <cstring>

#include "firmware/kernel/boot/kern_upper_services.h"
#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/contexts/fiber.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/kern_storage_services.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/kernel/sysapp/sysapp_settings.h"
#include "firmware/kernel/sysstate/letter_values.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/number/workblock/work_blocks.h"
#include "firmware/screen/messages/msg_labels.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/video_state.h"
#include "host/core/calc_ram.h"
#include "host/core/heap.h"
#include "host/core/host_screen.h"
#include "host/core/host_settings.h"
#include "host/core/key_queue.h"
#include "registry/message_ids.h"

namespace {
constexpr int32_t kLanguageEnglish = 0;
constexpr int32_t kLanguageChinese = 5;
// Exactly eight characters without a terminator, so it is compared and copied by length, not as a
// string.
constexpr char kSignature[8] = {'B', 'R', 'E', 'N', 'U', 'W', 'I', 'N'};

bool signature_present() { return std::memcmp(g_ram_signature, kSignature, 8) == 0; }
void write_signature() { std::memcpy(g_ram_signature, kSignature, 8); }

// The letter variables A-Z, theta and r (Ans keeps its value).
void clear_letters() { std::memset(g_letter_vars, 0, 28 * sizeof g_letter_vars[0]); }

void language_and_display_defaults() {
  msg_init_language();
  msg_init_label_set();
  g_power_off_time = kPowerOffDefault;
  g_brightness = kBrightnessDefault;
  g_display_byte3 = kDisplayByte3Default;
}

void status_cleared() {
  kglue_status_title(0, nullptr, nullptr);
  kglue_status_extras_clear();
}

// Steps 2-4 of the start, then the system loop. The entry of MAIN after a
// full restart as well.
void start_entry(uint32_t) {
  kern_clear_work_state();
  kern_defaults();
  kern_boot();
  kern_system_base(JUMP_RECORDED);
}
void clear_history() {
  if (g_kern_upper.history_clear) g_kern_upper.history_clear();
}

void start_exam() {
  if (g_kern_upper.exam_start) g_kern_upper.exam_start();
}
}  // namespace

void kern_run() {
  // The key wait asks the kernel's filter about every key.
  key_set_wait_hooks(nullptr, kern_key_filter);
  // fiber_run does not return, so the hooks have to be in place before it.
  fiber_run(start_entry);
}

// start_entry ignores the code it is given, so a restart runs the same defaults and boot as the
// first start.
void kern_restart_full() { fiber_full_restart(start_entry, JUMP_MENU); }

void kern_select_message_tables(int) {
  int32_t language = g_msg_language;
  // An index such as -1 or 8 falls back to the region's choice: 5 in region 3 and 0 elsewhere.
  if (language < 0 || language >= 8) language = host_region.load() == 3 ? kLanguageChinese : kLanguageEnglish;
  msg_set_language(language);
}

// Runs at boot and in both launch steps, so heap blocks of one application do not outlive the next
// launch.
void kern_clear_work_state() {
  host_heap_free_all();
  var_work_slots_forget();
}

void kern_defaults() {
  g_kern_context = 0;
  g_kern_strip_state = 0;
  g_menu_first_row = 0;
  g_kern_app_exit_hook = nullptr;
  g_kern_sys_exit_hook = nullptr;
  g_kern_saved_guard = 0;
  // A nonzero guard makes kern_key_filter pass keys on untouched, so MENU opens nothing until an
  // application starts.
  g_kern_guard = 2;
  // Variant 0xFFFF differs from the 0 that kern_launch_app asks for, so the first launch is not
  // refused as already running.
  g_kern_running = {0, 0xFFFF};
  g_menu_previous = 0;
  g_cursor.on = 0;
}

// Resets settings, letters, status and colours but does not clear storage itself; callers pair it
// with kstore_memory_reset.
void kern_cold_defaults() {
  setup_reset();
  clear_letters();
  write_signature();
  uint8_t seven = 7;
  kglue_status_state(3, kglue_status_state(2, 0, nullptr, nullptr), &seven, &seven);
  kglue_popup_stack_reset();
  g_sbar_enable = 1;
  status_cleared();
  g_kern_colour_request = 0;
  fkey_reset_all();
  disp_forced_pen_colour = kNoForcedPenColour;
  if (host_exam_state.load() == 1) start_exam();
}

// Decides between a warm and a cold start from the RAM signature, then returns the reset flags. An
// intact warm start gives 0; a cold one without a Noterra restore ends with both flags, 1 + 2 = 3.
uint32_t kern_boot() {
  uint32_t flags = 0;
  if (signature_present()) {
    kern_select_message_tables(0);
  } else {
    language_and_display_defaults();
    kern_cold_defaults();
    kstore_memory_reset();
    flags = KERN_RESET_DEFAULTS;
    // The signature is written by the cold defaults; the check below treats
    // this start as cold all the same.
    std::memset(g_ram_signature, 0, sizeof g_ram_signature);
  }
  kstore_storage_reopen();
  if (kstore_in_notr_mode()) {
    // A run that ended inside Noterra: its memory comes back once, and the
    // marker says so whatever the restore gave.
    if (kstore_restore_work_state() == 0) {
      // A successful restore brings the old memory back, so the start counts as warm again: the
      // signature leads the next test to the memory check, and if that passes no notice appears.
      write_signature();
      flags &= ~KERN_RESET_DEFAULTS;
    }
    kstore_mark_normal_mode();
  }
  if (signature_present()) {
    if (kstore_memory_check() != 0) {
      kstore_memory_reset();
      flags |= KERN_RESET_MEMORY;
      if (!(flags & KERN_RESET_DEFAULTS)) {
        language_and_display_defaults();
        kern_cold_defaults();
        flags |= KERN_RESET_DEFAULTS;
        if (kstore_memory_check() != 0) kstore_memory_reset();
      }
    }
  } else {
    language_and_display_defaults();
    kern_cold_defaults();
    flags |= KERN_RESET_DEFAULTS;
    kstore_memory_reset();
    flags |= KERN_RESET_MEMORY;
  }
  write_signature();
  if (flags) {
    kern_reset_notice(2);
    fkey_reset_all();
    setup_set_shift_state(0);
    g_sbar_enable = 1;
    status_cleared();
    uint8_t seven = 7;
    kglue_status_state(3, 3, &seven, &seven);
    clear_history();
    // kern_cold_defaults has handled state 1; state 3 is taken up here, after the user has
    // answered the notice.
    if (host_exam_state.load() == 3) start_exam();
  }
  return flags;
}

// Unlike kern_initialize_all, this loads the message tables again and leaves out the power-off
// time, brightness and display byte.
void kern_reset_main_memory() {
  kern_select_message_tables(0);
  kern_cold_defaults();
  kstore_memory_reset();
  clear_history();
}

void kern_initialize_all() {
  g_power_off_time = kPowerOffDefault;
  g_display_byte3 = kDisplayByte3Default;
  g_brightness = kBrightnessDefault;
  kern_cold_defaults();
  kstore_memory_reset();
  clear_history();
}

// Shows the notice and waits for MENU, then puts back the cursor, key flags, menu flag and
// function-key lock; the shift state stays cleared. The screen is copied back, or redrawn by the
// menu if that was showing.
void kern_reset_notice(int kind) {
  if (kind != 2) return;
  static uint8_t saved_screen[kVideoMemorySize];
  uint16_t lock = fkey_lock_get();
  fkey_lock_set(0x8000);
  uint8_t key_flags = g_kern_key_flags;
  g_kern_key_flags = 0;
  KglueCursor cursor = kglue_cursor_save();
  bool menu_shown = g_kern_menu_flag != 0;
  if (menu_shown)
    g_menu_redraw_request = 1;
  else
    std::memcpy(saved_screen, g_video_memory, kVideoMemorySize);
  kglue_popup_frame(27, 9, 357, 153);
  static const uint32_t kLines[5] = {MSG_MAIN_MEMORY_CLEARED, MSG_MAIN_MEMORY_CLEARED + 1, MSG_MAIN_MEMORY_CLEARED + 2,
                                     MSG_MAIN_MEMORY_CLEARED_LAST, MSG_PRESS_MENU_KEY};
  for (int i = 0; i < 5; ++i) kglue_print_popup_message(i + 1, kLines[i]);
  setup_set_shift_state(0);
  uint8_t menu_flag = g_kern_menu_flag;
  // With the menu flag set, kern_key_filter passes MENU on instead of opening the menu; otherwise,
  // with a guard of 0, the loop below could not see the key that ends it.
  g_kern_menu_flag = 1;
  for (;;) {
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr) == 0 && code == KEY_MENU) break;
  }
  g_kern_menu_flag = menu_flag;
  if (!menu_shown) std::memcpy(g_video_memory, saved_screen, kVideoMemorySize);
  host_request_repaint();
  kglue_cursor_restore(cursor);
  g_kern_key_flags = key_flags;
  fkey_lock_reset();
  fkey_lock_set(lock);
}

void kern_report_or_restart(uint32_t code) {
  uint32_t enable = g_sbar_enable;
  // The status bar is off just while the box is shown; its setting is restored before the test for
  // code 23, as the restart does not return.
  g_sbar_enable = 0;
  kglue_error_box(code);
  g_sbar_enable = enable;
  if (code == 23) kern_restart_full();
}
