// The kernel's text services over the screen layer, and STAND-INS for the
// parts of it that are not in the tree yet (the overflow popup, popups,
// message boxes and the error box): replace those bodies with calls of the
// real ones as they land.
#include <cstring>
#include <string>

#include "firmware/kernel/kern_glue.h"
#include "firmware/kernel/setup_record.h"
#include "host/core/display_words.h"
#include "host/core/host_message.h"
#include "firmware/screen/messages/msg_labels.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/messages/msg_language.h"

// Null text measures 0.
int kglue_text_width(const char* text) { return text ? font_string_width(text, FONT_WORD_MEDIUM) : 0; }

int kglue_print_medium(int x, int row, const char* text, uint16_t fg, uint16_t bg) {
  // Null text draws nothing and leaves x where it was, so calls can be chained on the returned x.
  if (!text) return x;
  font_print_medium(&x, row, text, GLYPH_SCREEN_ROWS | GLYPH_TRANSPARENT, -1, fg, bg, 1, nullptr);
  return x;
}

// Gives an empty string instead of null when the lookup fails, so callers may read the first
// character without a check.
const char* kglue_message(uint32_t number) {
  const char* text = nullptr;
  return msg_get_ptr(static_cast<int32_t>(number), &text) && text ? text : "";
}

int kglue_message_width(uint32_t number) { return kglue_text_width(kglue_message(number)); }

void kglue_fkey_label(int32_t label, uint8_t* image) {
  // A label that yields 0 gives a cleared image; the caller's buffer must hold 192 bytes.
  if (msg_fkey_label(label, image) == 0) std::memset(image, 0, 192);
}

void kglue_overflow_popup(const char* what) { (void)what; }

void kglue_cursor_from_shift_keep() { disp_cursor_from_shift_keep(); }

uint32_t kglue_cursor_shown() { return g_cursor.on.load(); }


// Popups, message boxes and the error box until the screen layer's land.
#include "firmware/kernel/keys/key_read.h"
#include "host/core/calc_ram.h"
#include "host/core/host_services.h"

namespace {
// Both corners are included, so equal coordinates draw a line one pixel wide; the edges of the
// frame rely on this.
void fill(int x1, int y1, int x2, int y2, uint16_t c) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) kglue_write_pixel(x, y, c);
}
void frame(int x1, int y1, int x2, int y2) {
  // The white body goes first, because it also covers the border pixels drawn next.
  fill(x1, y1, x2, y2, 0xFFFF);
  fill(x1, y1, x2, y1, 0x0000);
  fill(x1, y2, x2, y2, 0x0000);
  fill(x1, y1, x1, y2, 0x0000);
  fill(x2, y1, x2, y2, 0x0000);
}
void wait_closing_key() {
  for (;;) {
    uint32_t code = 0;
    // Character keys are read and dropped; just the five control codes below close a box.
    if (key_read(&code, 0, nullptr) != 0) continue;
    if (code == KEY_EXIT || code == KEY_AC || code == KEY_LEFT || code == KEY_RIGHT || code == KEY_QUIT) return;
  }
}
}  // namespace

void kglue_popup_stack_reset() {}

void kglue_popup_frame(int x1, int y1, int x2, int y2) { frame(x1, y1, x2, y2); }

void kglue_print_message(int x, int y, uint32_t number) {
  const char* text = kglue_message(number);
  if (*text) kglue_print_medium(x, y, text, 0x0000, 0xFFFF);
}

void kglue_print_row(int column, int row, const char* text) {
  // Cells are 18 x 24 pixels under a 24-pixel top strip: column 2, row 2 starts at x 36, y 72.
  kglue_print_medium(column * 18, 24 + row * 24, text, 0x0000, 0xFFFF);
}

void kglue_message_box(uint32_t m1, uint32_t m2, uint32_t m3) {
  // Static keeps this full-screen copy off the stack, and means one box at a time.
  static uint8_t saved[kVideoMemorySize];
  std::memcpy(saved, g_video_memory, kVideoMemorySize);
  int top = 33, bottom = 153;
  frame(11, top, 372, bottom);
  // A red band just inside the frame, above the first text line.
  fill(13, top + 2, 370, top + 28, 0xF800);
  const uint32_t lines[3] = {m1, m2, m3};
  // Lines sit at y 68, 92 and 116; number 0 leaves its line blank without moving the others.
  for (int i = 0; i < 3; ++i)
    if (lines[i]) kglue_print_message(21, top + 35 + 24 * i, lines[i]);
  // Asked for before the wait, which does not return until a closing key comes.
  host_request_repaint();
  wait_closing_key();
  // Puts back the whole screen, so anything drawn during the wait is lost too.
  std::memcpy(g_video_memory, saved, kVideoMemorySize);
  host_request_repaint();
}

void kglue_error_box(uint32_t code) {
  static uint8_t saved[kVideoMemorySize];
  std::memcpy(saved, g_video_memory, kVideoMemorySize);
  frame(27, 57, 357, 129);
  // Code 23 has its own text; other codes share the plain one, and the number itself is not shown.
  kglue_print_medium(36, 72, code == 23 ? "System ERROR" : "ERROR", 0x0000, 0xFFFF);
  host_request_repaint();
  wait_closing_key();
  std::memcpy(g_video_memory, saved, kVideoMemorySize);
  host_request_repaint();
}
