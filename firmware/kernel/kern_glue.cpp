// The kernel's drawing and status-store glue over the screen layer.
#include "firmware/kernel/kern_glue.h"

#include "firmware/screen/bitmap_blit.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"

uint16_t kglue_palette(int index) { return palette_colour(index); }

uint16_t kglue_read_pixel(int x, int row) {
  // A missing video memory or a point off the screen reads as 0xFFFF. A white pixel has the same
  // value, so it cannot serve as an error sign.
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
  // The index is cut to a byte: -1 becomes 255, which a 4-bit pixel value of 0 to 15 cannot equal.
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

#include <cstring>

#include "host/core/display_words.h"

uint8_t g_kglue_status_extras[60] = {};
void kglue_status_extras_clear() { std::memset(g_kglue_status_extras, 0, sizeof g_kglue_status_extras); }

KglueCursor kglue_cursor_save() {
  // Each field is loaded on its own, so the five values belong together only if nothing moves the
  // cursor in between.
  return {g_cursor.column.load(), g_cursor.row.load(), g_cursor.on.load(), g_cursor.kind.load(),
          g_cursor.pixel_mode.load()};
}

void kglue_cursor_restore(const KglueCursor& s) {
  g_cursor.column = s.column;
  g_cursor.row = s.row;
  g_cursor.kind = s.kind;
  g_cursor.pixel_mode = s.pixel_mode;
  // The on flag goes last, after place and kind, so a hidden cursor does not come on at the place
  // it had before the restore.
  g_cursor.on = s.on;
}

uint16_t kglue_frame_colour() { return disp_frame_colour; }
void kglue_set_frame_colour(uint16_t rgb565) { disp_frame_colour = rgb565; }
