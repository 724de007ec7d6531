// The switches between Noterra in the system context and a strip's
// application in the application context. Each side's application-context
// records are parked while the other runs: Noterra's in a buffer of the
// kernel, the strip application's in the first 8,192 bytes of the
// strip-switch block. Main memory changes world through the packs: the
// strip application's folders travel in the strip's data ("NOTR1"),
// Noterra's own in "EDIT_PAC".
#include <cstring>
#include <vector>

#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/contexts/fiber.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/main_menu/app_table.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/kernel/sysstate/state_table.h"
#include "firmware/kernel/timers/timers.h"
#include "firmware/noterra/app/notr_app.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/notrswitch/notrswitch.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/storage/appfolders/appfolders.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "host/core/calc_ram.h"
#include "host/core/host_screen.h"
#include "host/core/host_storage_paths.h"
#include "host/core/key_queue.h"

uint32_t g_strip_timers_paused = 0;
int32_t (*g_strip_stack_free)() = kern_stack_free;
void (*g_strip_return)(uint32_t code) = notr_strip_return;

namespace {
constexpr uint32_t kAppContext = kStateGroupApp;

// Noterra's application-context records while a strip application runs.
// A buffer of its own: the base of the system stack is not safe from a deep
// stack.
uint8_t* noterra_records() {
  static std::vector<uint8_t> parked(sfile_state_full_size(kAppContext));
  return parked.data();
}
uint8_t* strip_records() { return g_strip_switch_block; }

void park(uint8_t* records) { sfile_state_table_copy(kAppContext, records, 0, 1, 0); }
void unpark(const uint8_t* records) {
  sfile_state_restore(kAppContext, records, sfile_state_full_size(kAppContext), 1);
}

void rebuild_families() {
  for (int f = 0; f < FAM_COUNT; ++f)
    if (FkeyFamilyBuilder build = g_fkey_family_builders[f]) build(g_fkey_family_kind[f]);
}

void queue_shift_if_held() {
  if (setup_shift_state() == SHIFT_SHIFT) key_push_code(KEY_SHIFT, 0);
}

// After a failed switch: Noterra's screen as it was, and the report.
void show_noterra_again(uint32_t code) {
  uint8_t seven = 7;
  uint32_t word = kglue_status_state(2, 0, nullptr, nullptr);
  kglue_status_state(3, word, &seven, &seven);
  notr_redraw_document(1, 0, 0);
  fkey_draw_bar();
  kern_report_or_strip_return(code);
}

// Noterra's world out, the strip application's in.
uint32_t enter_strip_world() {
  park(noterra_records());
  uint32_t r = sfile_save_notr_mode(kPackModeEditor);
  if (r == 0) {
    sbar_busy_show();
    var_app_folder_reset(kPackModeStrip);
    r = sfile_unpack(nullptr, kPackModeStrip, 1);
  }
  return r;
}

void set_app_folder(const char* folder) {
  std::memset(g_kern_app_folder, 0, sizeof g_kern_app_folder);
  if (folder) std::strncpy(g_kern_app_folder, folder, 8);  // ascii: app folder name
}
}  // namespace

void kern_report_or_strip_return(uint32_t code) {
  kglue_error_box(code);
  host_request_repaint();
  if (code != 23) return;
  g_kern_strip_state = 1;
  if (g_strip_return) g_strip_return(1);
}

uint32_t kern_select_strip(StripDescriptor* strip) {
  if (!strip_kind_find(strip) || strip->kind >= kStripKinds) return 6;
  int made = mm_create_folder(strip->folder, nullptr);
  if (made != MM_OK && made != MM_FOLDER_EXISTS) return 1;
  kern_set_launch_entry(strip->entry, strip->variant);
  return 0;
}

uint32_t kern_launch_strip(StripDescriptor* strip, uint32_t mode) {
  g_kern_guard = 3;
  if (uint32_t r = kern_select_strip(strip)) {
    g_kern_guard = g_kern_saved_guard;
    return r;
  }
  std::memcpy(g_kern_screen_buffer, g_video_memory, kVideoMemorySize);
  KernExitHooks hooks = kern_exit_hooks_save();
  hooks.app = nullptr;  // the strip's application registers its own
  kern_exit_hooks_restore(hooks);
  if (mode == 0) {
    g_setup_record[SETUP_SIMP_STATE] = 0;
  } else {
    g_kern_guard = 0;
    if (!kern_strip_prepare()) {
      g_kern_strip_state = 1;
      return 6;
    }
    g_kern_guard = 3;
  }
  set_app_folder(strip->folder);
  // This fiber continues here when the strip application hands control back.
  kern_resume(fiber_jump_base(FIBER_CHLD, kern_app_base, JUMP_LAUNCH_APP));
  g_kern_guard = g_kern_saved_guard;
  return 0;
}

uint32_t kern_strip_toggle() {
  g_kern_guard = 3;
  KglueCursor cursor = kglue_cursor_save();
  uint8_t key_flags = g_kern_key_flags;
  uint8_t shift = setup_shift_state();
  setup_set_shift_state(0);
  uint16_t families_off = g_fkey_family_disable;
  g_fkey_family_disable = 231;
  StripDescriptor strip{};
  uint32_t r = notr_current_strip(&strip) ? kern_launch_strip(&strip, 0) : 7;
  host_request_repaint();
  g_fkey_family_disable = families_off;
  setup_set_shift_state(shift);
  g_kern_key_flags = key_flags;
  kglue_cursor_restore(cursor);
  return r;
}

uint32_t kern_strip_prepare() {
  if (g_strip_stack_free() <= kStripStackNeed) return 0;
  uint32_t first_word = 1;  // a word that cannot be read counts as nonzero
  int32_t at = notr_find_app_strip_data();
  uint32_t word = 0;
  if (at >= 0 && mm_read_notr_bytes("NOTR1", static_cast<uint32_t>(at), 4, &word) == MM_OK) first_word = word;
  if (uint32_t r = enter_strip_world()) {
    show_noterra_again(r);
    return 0;
  }
  if (first_word == 0) {
    g_strip_timers_paused = 0;
    timer_pause_all();
    g_setup_record[SETUP_INPUT_MODE] = 0;
  }
  return 1;
}

uint32_t kern_strip_leave(uint32_t full_colour) {
  uint32_t r = sfile_save_notr_document(nullptr, kPackModeStrip, nullptr, 0);
  if (r) {
    kern_report_or_strip_return(r);
    if (r == 23) return 0;
  }
  park(strip_records());
  sbar_busy_show();
  var_app_folder_reset(kPackModeEditor);
  if ((r = sfile_unpack(nullptr, kPackModeEditor, 1)) != 0) {
    kern_report_or_strip_return(r);
    return 0;
  }
  unpark(noterra_records());
  g_strip_timers_paused = timer_pause_all();
  key_flush();
  rebuild_families();
  queue_shift_if_held();
  if (full_colour) {
    g_kern_full_colour = 1;
    kglue_set_colour_mode(1);
  } else {
    g_kern_colour_request = static_cast<uint16_t>(0x8000 | (g_kern_full_colour ? 0x10 : 0));
  }
  return 1;
}

uint32_t kern_strip_resume() {
  if (g_strip_stack_free() <= kStripStackNeed) return 0;
  if (uint32_t r = enter_strip_world()) {
    queue_shift_if_held();
    show_noterra_again(r);
    return 0;
  }
  unpark(strip_records());
  if (g_strip_timers_paused) timer_resume_all();
  rebuild_families();
  queue_shift_if_held();
  g_kern_colour_request = static_cast<uint16_t>(0x8000 | (g_kern_full_colour ? 0x10 : 0));
  return 1;
}
