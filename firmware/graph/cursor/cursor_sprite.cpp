// The cursor sprite: the pixels under it saved, the sprite painted inside
// the graph area, the saved pixels written back.
#include <algorithm>

#include "firmware/graph/cursor/cursor_sprites.h"
#include "firmware/graph/cursor/gscr_cursor.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/video_memory.h"
#include "registry/key_codes.h"

namespace {
constexpr uint16_t kCursorWhite = 0xFFDF;
constexpr int kHandColour = 5;
// All four bounds are inclusive and count from the top of the work area, before kWorkTop is added.
constexpr int kAreaLeft = 3, kAreaRight = 381, kAreaTop = 3, kAreaBottom = 189;

struct Rect {
  int x0, y0, w, h;
  const uint32_t* planes;
};
// The hand hangs from its top-left corner at the cursor point, while the cross is centred on it, 9
// pixels to each side. Saving, painting and erasing all take their rectangle from here, so a
// cursor must be erased with the same kind of command it was drawn with: the width is also the
// stride into saved[].
Rect sprite_rect(const GraphCursor* c, uint32_t command) {
  if (command == KEY_PAN) return {c->x, c->y, kHandWidth, kHandHeight, kCursorSprite_hand};
  return {c->x - 9, c->y - 9, kCrossSize, kCrossSize, kCursorSprite_cross};
}
bool in_area(int x, int y) { return x >= kAreaLeft && x <= kAreaRight && y >= kAreaTop && y <= kAreaBottom; }

void paint(const Rect& r, int colour) {
  if (!g_video_memory) return;
  const uint16_t ink = palette_colour(colour & 15);
  for (int j = 0; j < r.h; ++j) {
    const uint32_t clear = r.planes[2 * j], ink_bits = r.planes[2 * j + 1];
    for (int i = 0; i < r.w; ++i) {
      // Column 0 tests bit 31, so a sprite row can hold at most 32 pixels.
      const uint32_t bit = 1u << (31 - i);
      const int x = r.x0 + i, y = r.y0 + j;
      if ((clear & bit) || !in_area(x, y)) continue;
      video_write(x, y + kWorkTop, (ink_bits & bit) ? ink : kCursorWhite);
    }
  }
}
}  // namespace

void gscr_cursor_save_under(GraphCursor* cursor, uint32_t command) {
  const Rect r = sprite_rect(cursor, command);
  for (int j = 0; j < r.h; ++j)
    for (int i = 0; i < r.w; ++i) {
      const int x = r.x0 + i, y = r.y0 + j;
      // Near an edge the rectangle starts off the screen: a cross at x = 3 begins at x = -6. Those
      // pixels are stored as 0 rather than skipped, so that the index j * w + i stays the same for
      // the erase.
      const bool on = g_video_memory && x >= 0 && y >= 0 && x < kScreenWidth && y < kWorkHeight;
      cursor->saved[j * r.w + i] = on ? video_read(x, y + kWorkTop) : 0;
    }
}

void gscr_cursor_paint_cross(const GraphCursor* cursor, int colour) { paint(sprite_rect(cursor, 0), colour); }
void gscr_cursor_paint_hand(const GraphCursor* cursor, int colour) { paint(sprite_rect(cursor, KEY_PAN), colour); }

void gscr_draw_cursor(GraphCursor* cursor, uint32_t command, int colour) {
  if (cursor->out) return;
  // Saving has to come before painting, or the sprite's own pixels would be written back by the
  // erase.
  gscr_cursor_save_under(cursor, command);
  if (command == KEY_PAN)
    gscr_cursor_paint_hand(cursor, kHandColour);
  else
    gscr_cursor_paint_cross(cursor, colour);
  g_graph_cursor.shown = command == KEY_PAN ? 0 : 1;
  g_graph_cursor.x = static_cast<uint32_t>(cursor->x);
  g_graph_cursor.y = static_cast<uint32_t>(cursor->y);
}

void gscr_erase_cursor(GraphCursor* cursor, uint32_t command) {
  if (cursor->out) return;
  // The mark is cleared before the video memory test, so it is right even when there is nothing to
  // restore.
  g_graph_cursor.shown = 0;
  if (!g_video_memory) return;
  const Rect r = sprite_rect(cursor, command);
  for (int j = 0; j < r.h; ++j)
    for (int i = 0; i < r.w; ++i) {
      const int x = r.x0 + i, y = r.y0 + j;
      // The clip matches the one in paint, so just the pixels the sprite could have touched are
      // written back.
      if (in_area(x, y)) video_write(x, y + kWorkTop, cursor->saved[j * r.w + i]);
    }
}
