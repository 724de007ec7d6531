// The capture dialog: "Store In / Capture Memory / Capture[1~20]:" over the
// screen; it reads the number, stores the capture and gives back the screen,
// cursor, key flags and shift state as they were.
#include "firmware/capture/capture.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/timers/timers.h"
#include "firmware/link/settings/link_settings.h"
#include "firmware/screen/messages/msg_draw.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int kPopupSize = 4;
// Two digits from column 17 stay inside the popup, which gives back only
// its own area when it closes.
constexpr int kNumberRow = 5, kNumberColumn = 17, kNumberLength = 2;
constexpr int kPromptRight = 288, kPromptY = 96;
constexpr uint16_t kCaptureLock = 0x80;

// What a dialog gives back, one record for each level (a nested dialog
// keeps its own). Static: the dialog waits for keys and nothing may live on
// a stack that a launch could abandon.
struct DialogSaved {
  CursorState cursor;
  GraphCursorState graph;
  uint8_t key_flags;
  uint32_t last_char, last_ctrl;
  uint8_t shift;
  uint32_t timers_running;
};
DialogSaved g_saved[2];
char g_number[kNumberLength + 2];

// The decimal value of the typed digits; anything too long is out of range.
int typed_number(const char* text) {
  int n = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return -1;
    n = n * 10 + (*p - '0');
    if (n > 1000) return -1;
  }
  return n;
}

void ask_and_store(uint32_t level) {
  if (level >= 2 && popup_depth() + 1 >= 2) return;
  if (!popup_open(kPopupSize)) return;
  msg_print_popup(kPopupSize, 1, 1, MSG_STORE_IN);
  msg_print_popup(kPopupSize, 1, 2, MSG_CAPTURE_MEMORY);
  msg_print_popup(kPopupSize, 1, 3, MSG_BLANK_322);
  msg_print_xy(0, kPromptY, MSG_CAPTURE_NUMBER, 0, 0, kPromptRight - msg_text_width(MSG_CAPTURE_NUMBER, 0x100));
  for (char& c : g_number) c = 0;
  int r;
  do {
    r = input_read_line(kNumberRow, g_number, kNumberColumn, kNumberLength, 0);
  } while (r < -2 || r > 0);
  popup_close();
  if (r != 0) return;
  int n = typed_number(g_number);
  if (n < 1 || n > 20) {
    err_report(ERR_OUT_OF_DOMAIN);
    return;
  }
  int e = capture_to_slot(n);
  if (e) err_report(e);  // 95 becomes the examination notice there
}
}  // namespace

int capture_to_slot(int n) {
  if (n < 1 || n > 20) return static_cast<int>(ERR_OUT_OF_DOMAIN);
  int answer = 1;
  if (g_link_capture_mode == LINK_CAPTURE_BITMAP) return capture_write_bmp(n, &answer);
  return capture_write_g3p(n, 1, &answer);
}

void capture_dialog() {
  uint32_t level = g_kern_capture_state;
  DialogSaved& s = g_saved[level >= 2 ? 1 : 0];
  s.timers_running = timer_pause_all();
  popup_save_cursor(&s.cursor);
  s.graph = g_graph_cursor;
  s.key_flags = g_kern_key_flags;
  s.last_char = g_key_last_char;
  s.last_ctrl = g_key_last_ctrl;
  s.shift = setup_shift_state();
  setup_set_shift_state(SHIFT_NONE);

  ask_and_store(level);

  if (g_kern_capture_state > 0) --g_kern_capture_state;
  g_graph_cursor = s.graph;
  disp_restore_cursor(&s.cursor);
  g_kern_key_flags = s.key_flags;
  g_key_last_char = s.last_char;
  g_key_last_ctrl = s.last_ctrl;
  setup_set_shift_state(s.shift);
  if (g_kern_capture_state == 0) fkey_lock_clear(kCaptureLock);
  if (s.timers_running) timer_resume_all();
}
