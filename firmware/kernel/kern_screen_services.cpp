// The kernel's drawing and status-store glue over the screen layer.
#include "firmware/kernel/kern_screen_services.h"

#include <cstring>
#include <string>

#include "firmware/kernel/dialog_hooks.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/screen/bitmap_blit.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_labels.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "host/core/host_screen.h"

uint16_t kglue_palette(int index) { return palette_colour(index); }

uint16_t kglue_read_pixel(int x, int row) {
  // Checked before the read, so callers may probe points outside the screen and get 0xFFFF back.
  if (!g_video_memory || !video_on_screen(x, row)) return 0xFFFF;
  return video_read(x, row);
}

void kglue_write_pixel(int x, int row, uint16_t rgb565) {
  if (!g_video_memory || !video_on_screen(x, row)) return;
  video_write(x, row, rgb565);
}

void kglue_draw_nibbles(const uint8_t* data, int x, int y, int width, int height, int transparent) {
  if (!data || !g_video_memory) return;
  BitmapDesc d{};
  d.x = x;
  d.y = y;
  d.width = width;
  d.height = height;
  d.format = BITMAP_NIBBLES;
  d.data = data;
  // Narrowed to a byte, so a caller's -1 arrives as 255, above the 0 to 15 that a 4-bit pixel can
  // hold.
  d.transparent = static_cast<uint8_t>(transparent);
  d.op = 1;
  disp_blit_bitmap(&d, BLIT_VIDEO);
}

const char* kglue_status_title(int op, const char* text, uint32_t* words) {
  return disp_status_title(op, text, words);
}

uint32_t kglue_status_state(int op, uint32_t value, uint8_t* colour1, uint8_t* colour2) {
  return disp_status_state(op, value, colour1, colour2);
}

void kglue_set_colour_mode(uint8_t full) { disp_set_colour_mode(full); }
void kglue_set_pen_colour(int index) { disp_set_pen_colour(index); }

uint8_t g_kglue_status_extras[60] = {};
void kglue_status_extras_clear() { std::memset(g_kglue_status_extras, 0, sizeof g_kglue_status_extras); }

KglueCursor kglue_cursor_save() {
  CursorState c{};
  popup_save_cursor(&c);
  // The values are listed in the field order of KglueCursor, the text cursor first and the graphic
  // cursor's place at the end; a field added there must be added here at the same position.
  return {c.kind_code, c.column, c.row, c.pixel_mode, c.px_top, c.px_height, g_graph_cursor.x, g_graph_cursor.y};
}

void kglue_cursor_restore(const KglueCursor& s) {
  // Filled by position, not by name, so the order must stay that of CursorState's fields.
  CursorState c{s.kind_code, s.column, s.row, s.pixel_mode, s.px_top, s.px_height};
  disp_restore_cursor(&c);
  // CursorState has no place for the graphic cursor, so its coordinates are put back directly.
  g_graph_cursor.x = s.graph_x;
  g_graph_cursor.y = s.graph_y;
}

uint16_t kglue_frame_colour() { return disp_frame_colour; }
void kglue_set_frame_colour(uint16_t rgb565) { disp_frame_colour = rgb565; }

int kglue_text_width(const char* text) { return text ? font_string_width(text, FONT_WORD_MEDIUM) : 0; }

// x is this function's own copy: the print call gets its address and moves it past the text, and
// the moved value is returned. A null text draws nothing and gives x back unchanged, so calls can
// be chained.
int kglue_print_medium(int x, int row, const char* text, uint16_t fg, uint16_t bg) {
  if (!text) return x;
  font_print_medium(&x, row, text, GLYPH_SCREEN_ROWS | GLYPH_TRANSPARENT, -1, fg, bg, 1, nullptr);
  return x;
}

DialogHooks g_dialog_hooks = {};

namespace {
// Runs `use` on message `number` ("" when there is none) with the glyph
// fetchers of the message's code page installed, then empties them again:
// a Chinese text is drawn and measured with the GB fonts. Before a language
// is chosen the English text serves.
template <class Use>
int with_message(uint32_t number, Use use) {
  MsgText t{};
  const char* text = msg_get(static_cast<int32_t>(number), &t);
  // The second lookup is tried when the first gives no text. If it fails too, the pointer is set
  // back to null, so nothing it may have left there is used.
  if (!text && !msg_get_ptr(static_cast<int32_t>(number), &text)) text = nullptr;
  msg_select_font(t.code_page);
  // The callback must finish with the text inside this call, because the fetchers are emptied
  // right after it. Its int is passed on: a width for measuring, the next x for printing.
  int result = use(text ? text : "");
  msg_select_font(0);
  return result;
}
}  // namespace

int kglue_message_width(uint32_t number) {
  return with_message(number, [](const char* text) { return kglue_text_width(text); });
}

int kglue_print_message_medium(int x, int row, uint32_t number, uint16_t fg, uint16_t bg) {
  return with_message(number, [&](const char* text) { return kglue_print_medium(x, row, text, fg, bg); });
}

void kglue_fkey_label(int32_t label, uint8_t* image) { msg_fkey_label(label, image); }

void kglue_overflow_popup(const char* what) {
  // Two column advances, the name, next row, back to x 0, two advances and
  // the notice.
  std::string text = "\xF9\xC9\xF9\xC9";
  text.append(what, static_cast<size_t>(str_length(what)));
  text += "\xF9\xCA\xF9\xCD\xF9\xC9\xF9\xC9 Stack Overflow!";
  // The string is freed on return, so the hook must be done with the pointer by then. With no hook
  // the popup is left out and the caller simply goes on.
  if (g_dialog_hooks.text_box) g_dialog_hooks.text_box(4, text.c_str());
}

void kglue_cursor_from_shift_keep() { disp_cursor_from_shift_keep(); }
uint32_t kglue_cursor_shown() { return g_cursor.on.load(); }

void kglue_popup_stack_reset() {
  if (g_dialog_hooks.popup_stack_reset) g_dialog_hooks.popup_stack_reset();
}
// With the hook empty no popup opens and the answer is 0; the save and close forwards below do the
// same.
int kglue_popup_open(int size) { return g_dialog_hooks.popup_open ? g_dialog_hooks.popup_open(size) : 0; }
int kglue_popup_save_state(CursorState* cursor, GraphCursorState* graph, int size) {
  return g_dialog_hooks.popup_save_state ? g_dialog_hooks.popup_save_state(cursor, graph, size) : 0;
}
int kglue_popup_close() { return g_dialog_hooks.popup_close ? g_dialog_hooks.popup_close() : 0; }
void kglue_popup_frame(int x1, int y1, int x2, int y2) { popup_draw_frame(x1, y1, x2, y2); }

void kglue_print_popup_message(int row, uint32_t number) { msg_print_popup(5, 1, row, static_cast<int32_t>(number)); }

void kglue_print_row(int column, int row, const char* text) {
  // Cells are 18 pixels wide and 24 high: column 2 on row 3 prints at x 36, y 72.
  if (text) disp_print_xy(column * 18, row * 24, text, 0, -1, 0x0000, 0xFFFF, 1);
}

void kglue_message_box(uint32_t m1, uint32_t m2, uint32_t m3) {
  // The array lives on this frame, so the hook must not keep the pointer after it returns.
  const uint32_t lines[3] = {m1, m2, m3};
  if (g_dialog_hooks.message_popup) g_dialog_hooks.message_popup(lines, 4, 1, 1, nullptr);
}

void kglue_error_box(uint32_t code) {
  // With no hook the code is dropped and nothing waits for a key, so callers must do their own
  // clean-up and return after this call, whether or not a box was shown.
  if (g_dialog_hooks.error_report) g_dialog_hooks.error_report(code);
}
void kglue_error_box_saving(uint32_t code) {
  if (g_dialog_hooks.error_box) g_dialog_hooks.error_box(code, 1);
}
