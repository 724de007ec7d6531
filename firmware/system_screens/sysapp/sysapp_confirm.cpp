// The reset confirmations: "Reset OK?" with the subject, Yes:[F1] and
// No:[F6]; after the action "Reset!" until EXIT. The actions arm the break
// check and show the busy indicator.
#include <cstring>

#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/break_arm.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/kernel/sysapp/sysapp_settings.h"
#include "firmware/kernel/sysstate/setup_defaults.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/video_state.h"
#include "firmware/system_screens/sysapp/sysapp.h"
#include "host/core/host_reset_log.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Asks before each reset and reports when it is done. The resets share one path: ask shows the
// question and returns the answer, a No leaves at once, start_action arms the break check, the
// work runs, and done holds its box until EXIT or QUIT. The two resets that delete files go
// through delete_or_break, and a break there ends them with the Break box in place of the done
// box. Popups are closed before the function that opened them returns, so they do not pile up.
constexpr int kSize5 = 5, kSize6 = 6;
constexpr uint8_t kGuardModal = 3;
constexpr uint32_t kStatusModeIconBits = 0xC00;  // bits 10-11 of the status word

// F1 1; EXIT, F6, QUIT 0; other keys are ignored.
uint32_t yes_or_no() {
  for (;;) {
    uint32_t code = 0;
    // A non-zero return brings no key code for this loop, so it reads again.
    if (key_read(&code, 0, nullptr)) continue;
    if (code == KEY_F1) return 1;
    if (code == KEY_EXIT || code == KEY_F6 || code == KEY_QUIT) return 0;
  }
}

uint32_t ask(int32_t question, int32_t subject) {
  kglue_popup_open(kSize5);
  msg_print_popup(kSize5, 1, 1, question);
  msg_print_popup(kSize5, 1, 2, subject);
  msg_print_popup(kSize5, 1, 4, MSG_YES);
  msg_print_popup(kSize5, 1, 5, MSG_NO);
  const uint32_t yes = yes_or_no();
  kglue_popup_close();
  return yes;
}

void done(int32_t done_text, int32_t subject) {
  kglue_popup_open(kSize5);
  msg_print_popup(kSize5, 1, 1, done_text);
  msg_print_popup(kSize5, 1, 2, subject);
  msg_print_popup(kSize5, 1, 5, MSG_PRESS_EXIT);
  sysapp_wait_exit();
  kglue_popup_close();
}

// Comes after the Yes and before the work, so that AC/ON can already request a break when the
// deletion walk starts polling for it.
void start_action() {
  break_arm();
  sbar_busy_show();
}

void clear_status() {
  sbar_clear_title(0);
  std::memset(g_sbar_app_icons, 0, sizeof g_sbar_app_icons);
  disp_status_state(3, SBAR_BATTERY | SBAR_SHIFT, nullptr, nullptr);
  sbar_mark_dirty();
}

// The deletion walk; false after the Break box.
bool delete_or_break(uint32_t kind) {
  // Only the break code counts as a stop. The walk ends with a non-zero search code even when it
  // reached the last entry, so testing for 0 here would be wrong.
  if (sysapp_delete_files(kind) != kSysappBreak) return true;
  kglue_error_box(ERR_BREAK);
  return false;
}

// Both tests must hold: an index of 8 or more, or a file index other than 0xFFFF, means the
// language comes from a file.
bool language_built_in() { return g_msg_language < 8 && g_msg_language_file.file_index == 0xFFFF; }

// The root search with an empty last component, started and closed at
// once: true when its first entry is a folder (the host reports nothing).
bool root_search_finds_folder() {
  const auto pattern = fls_path_from_text("\\\\fls0\\");
  StorageFileInfo info{};
  StorageUnit name[kStoragePathLimit + 2];
  int32_t search = -1;
  const int r = fls_find_first(pattern.data(), &info, name, &search);
  // The search is closed only if it was opened; after a failure there is no handle to give back.
  if (r == 0) fls_find_close(search);
  return r == 0 && (info.type & 0x0F) == FLS_TYPE_FOLDER;
}
}  // namespace

void sysapp_wait_exit() {
  for (;;) {
    uint32_t code = 0;
    if (!key_read(&code, 0, nullptr) && (code == KEY_EXIT || code == KEY_QUIT)) return;
  }
}

void sysapp_reset_setup() {
  if (!ask(MSG_RESET_OK, MSG_SETUP)) return;
  start_action();
  setup_reset();
  done(MSG_RESET_DONE, MSG_SETUP);
}

void sysapp_reset_main_memory() {
  if (!ask(MSG_RESET_OK, MSG_MAIN)) return;
  start_action();
  // Read before the reset and set again after it, so the done box appears in the language the user
  // had, whatever the reset does to it.
  const int32_t language = g_msg_language;
  kern_reset_main_memory();
  msg_set_language(language);
  clear_status();
  done(MSG_RESET_DONE, MSG_MAIN);
}

void sysapp_reset_addin() {
  if (!ask(MSG_RESET_OK, MSG_ADDIN)) return;
  start_action();
  host_reset_log("Add-In");
  // After a break the done box is left out; entries already deleted stay deleted.
  if (!delete_or_break(SYSAPP_DELETE_ADDINS)) return;
  done(MSG_RESET_DONE, MSG_ADDIN);
}

uint32_t sysapp_ask_delete_addins() {
  CursorState cursor;
  GraphCursorState graph;
  // Both cursors are kept here and put back after the popup closes, since the question can appear
  // in the middle of another action.
  kglue_popup_save_state(&cursor, &graph, kSize6);
  // The text is four messages with consecutive numbers, one for each row, so their ids must stay
  // together.
  for (int row = 1; row <= 4; ++row) msg_print_popup(kSize6, 1, row, MSG_DELETE_ADDINS + row - 1);
  msg_print_popup(kSize6, 1, 5, MSG_YES);
  msg_print_popup(kSize6, 1, 6, MSG_NO);
  const uint32_t yes = yes_or_no();
  kglue_popup_close();
  disp_restore_cursor(&cursor);
  g_graph_cursor = graph;
  return yes;
}

void sysapp_initialize_all() {
  if (!ask(MSG_RESET_OK, MSG_INIT_ALL)) return;
  start_action();
  host_reset_log("Initialize All");
  // A No here gives up the whole reset, not just the add-ins: nothing has been initialized or
  // deleted yet.
  if (!sysapp_ask_delete_addins()) return;
  kern_initialize_all();
  g_backlight_duration = kBacklightDefault;
  g_battery_type = 1;
  disp_status_state(5, kStatusModeIconBits, nullptr, nullptr);
  // The walk passes over language files and "_chkFdr", so a language loaded from a file survives
  // it. The single call in the other branch is used only when the language is built in and the
  // root's first entry is not a folder.
  if (root_search_finds_folder() || !language_built_in()) {
    if (!delete_or_break(SYSAPP_DELETE_ALL)) return;
  } else {
    fls_delete_all_files();
  }
  clear_status();
  const uint8_t guard = g_kern_guard;
  // The guard is raised only while the done box waits for its key, then gets its earlier value
  // back.
  g_kern_guard = kGuardModal;
  done(MSG_RESET_DONE, MSG_INIT_ALL);
  g_kern_guard = guard;
}

void sysapp_format_sd() {
  if (!ask(MSG_FORMAT_OK, MSG_SD)) return;
  sbar_busy_show();
  done(MSG_FORMAT_DONE, MSG_SD);
}
