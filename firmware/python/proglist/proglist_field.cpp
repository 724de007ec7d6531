// The program list's 8-byte field: drawing and editing.
#include "firmware/python/proglist/proglist_field.h"

#include <cstring>

#include "firmware/input/input.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "host/core/host_screen.h"
#include "registry/message_ids.h"

namespace {
constexpr int kPlaces = 8;
constexpr int kNameImage = 10;
}  // namespace

void prog_field_clear(ProgField* f, int y) {
  std::memset(f, 0, sizeof *f);
  f->y = y;
}

void prog_field_draw(ProgField* f) {
  // The bracket string holds eight blanks, so it wipes what the field showed before; the text has
  // to be drawn after it.
  disp_print_xy(0, f->y, "[        ]", 0, -1, 0x0000, 0xFFFF, 1);
  // The scroll that comes back is kept, so the next draw and the next cursor key start from the
  // same position.
  f->scroll = input_draw_line(0, f->text, f->scroll, f->cursor, f->cursor, 2, f->y, kPlaces + 1, 0, 4, 0);
}

bool prog_field_edit(ProgField* f, uint32_t code) {
  // Any other code leaves the field untouched and returns false, so a caller can still treat it as
  // a character for prog_field_put.
  if (code != KEY_AC && code != KEY_LEFT && code != KEY_RIGHT && code != KEY_DEL) return false;
  input_cursor_keys(&f->cursor, code, &f->scroll, f->text, kPlaces + 1, 2, f->y, 0, kPlaces + 1, 4, 0);
  return true;
}

void prog_field_put(ProgField* f, uint32_t code) { f->cursor = input_put_char(f->cursor, f->text, kPlaces, code); }

void prog_field_mark(int y, bool base) {
  disp_print_xy(180, y, base ? "\xE5\xB5" : " ", 0, -1, 0x0000, 0xFFFF, 1);
}

namespace {
// The pixels under the NEW screen's mark, saved while it is shown.
constexpr int kMarkX = 180, kMarkWidth = 19, kMarkHeight = 25;
uint16_t g_under_mark[kMarkHeight][kMarkWidth];
bool g_mark_shown = false;
}  // namespace

void prog_mark_show(int y) {
  // Pixels are saved only on the first show. A second show without a hide would otherwise save the
  // mark itself, and hiding would put the mark back instead of the background.
  if (!g_mark_shown)
    for (int r = 0; r < kMarkHeight; ++r)
      for (int c = 0; c < kMarkWidth; ++c) g_under_mark[r][c] = disp_get_pixel(kWorkTop + y + r, kMarkX + c);
  g_mark_shown = true;
  prog_field_mark(y, true);
}

void prog_mark_hide(int y) {
  // Without a shown mark the array holds stale pixels or none, so nothing is written.
  if (!g_mark_shown) return;
  for (int r = 0; r < kMarkHeight; ++r)
    for (int c = 0; c < kMarkWidth; ++c) video_write(kMarkX + c, kWorkTop + y + r, g_under_mark[r][c]);
  g_mark_shown = false;
  host_request_repaint();
}

// Drops the saved pixels without writing them back, for use once the screen beneath has been
// redrawn; the next show saves afresh.
void prog_mark_forget() { g_mark_shown = false; }

void prog_draw_name_screen() {
  // When the picture cannot be drawn, the work area is cleared instead, so the title does not land
  // on the previous screen.
  if (pict_draw_builtin(kNameImage) != 0) disp_clear_work_area(7);
  MsgText m{};
  msg_get(MSG_PROGRAM_NAME, &m);
  MsgCodePageFont font(m.code_page);
  disp_print_xy_transparent(0, 0, m.text, 1);
}

void prog_set_shift(uint8_t value) {
  // An unchanged state returns early, so the status bar is marked only for a real change.
  if (setup_shift_state() == value) return;
  setup_set_shift_state(value);
  sbar_mark_dirty();
}
