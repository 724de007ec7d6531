// The five-level stack of saved screen areas.
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/screen/video_memory.h"

namespace {
// Static snapshot buffers: nothing is allocated.
uint8_t g_exact[kExactBytes];
uint8_t g_packed[kPopupLevels - 1][kPackedBytes];
PopupLevel g_levels[kPopupLevels] = {
    {0, 0, 0, 0, g_exact},      {0, 0, 0, 0, g_packed[0]}, {0, 0, 0, 0, g_packed[1]},
    {0, 0, 0, 0, g_packed[2]},  {0, 0, 0, 0, g_packed[3]},
};
int g_depth = -1;

// Byte address of x 11 in a work-area row, at two bytes per pixel.
uint8_t* area_row(int y) { return g_video_memory + ((y + kWorkTop) * kScreenWidth + kSaveX1) * 2; }

// Whole rows at a time: a box opens and closes on every error report.
void copy_exact_in() {
  for (int r = 0; r < kSaveHeight; ++r)
    std::memcpy(g_exact + r * kSaveWidth * 2, area_row(kSaveY1 + r), kSaveWidth * 2);
}

void copy_exact_out() {
  for (int r = 0; r < kSaveHeight; ++r)
    std::memcpy(area_row(kSaveY1 + r), g_exact + r * kSaveWidth * 2, kSaveWidth * 2);
}
}  // namespace

int popup_depth() { return g_depth; }

void popup_pack_area(uint8_t* packed) {
  for (int r = 0; r < kSaveHeight; ++r) {
    int row = kSaveY1 + r + kWorkTop;
    uint8_t* out = packed + r * kPackedRow;
    for (int i = 0; i < kSaveWidth; i += 2) {
      uint8_t hi = colour_code(video_read(kSaveX1 + i, row));
      uint8_t lo = colour_code(video_read(kSaveX1 + i + 1, row));
      // The even offset goes into the high nibble: codes 1 and 7 at x 11 and 12 are stored as 0x17
      // in byte 0.
      out[i / 2] = static_cast<uint8_t>(hi << 4 | lo);
    }
  }
}

void popup_restore_rect(const uint8_t* packed, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // A rectangle beyond the saved area would read outside the snapshot.
  if (x1 < kSaveX1) x1 = kSaveX1;
  if (x2 > kSaveX2) x2 = kSaveX2;
  if (y1 < kSaveY1) y1 = kSaveY1;
  if (y2 > kSaveY2) y2 = kSaveY2;
  for (int32_t y = y1; y <= y2; ++y) {
    const uint8_t* row = packed + (y - kSaveY1) * kPackedRow;
    for (int32_t x = x1; x <= x2; ++x) {
      int i = x - kSaveX1;
      uint8_t b = row[i / 2];
      // The reverse of popup_pack_area: x 14 is offset 3, found in the low nibble of byte 1.
      uint8_t code = (i & 1) ? (b & 15) : (b >> 4);
      video_write(x, y + kWorkTop, palette_colour(code));
    }
  }
}

int popup_stack(int push, int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2) {
  if (push) {
    if (g_depth >= kPopupLevels - 1) return -1;
    ++g_depth;
    PopupLevel& l = g_levels[g_depth];
    // Level 0 is kept exact because every pop starts by copying it back; the levels above it are
    // stored as codes to save room.
    if (g_depth == 0)
      copy_exact_in();
    else
      popup_pack_area(l.snapshot);
    l.x1 = *x1, l.y1 = *y1, l.x2 = *x2, l.y2 = *y2;
    return g_depth;
  }
  if (g_depth < 0) return -1;
  int k = g_depth;
  const PopupLevel& top = g_levels[k];
  *x1 = top.x1, *y1 = top.y1, *x2 = top.x2, *y2 = top.y2;
  // Rebuilds the screen from the bottom up. Snapshot j was taken just before level j opened, so it
  // shows popup j - 1 complete. Popping level 2 copies the exact screen, then level 0's rectangle
  // from snapshot 1, then level 1's from snapshot 2. Going upwards lets higher popups cover lower
  // ones.
  copy_exact_out();
  // Each popup below comes back as it looked when the next one opened.
  for (int j = 1; j <= k; ++j) {
    const PopupLevel& below = g_levels[j - 1];
    popup_restore_rect(g_levels[j].snapshot, below.x1, below.y1, below.x2, below.y2);
  }
  --g_depth;
  return k;
}

int popup_save_area(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int level = popup_stack(1, &x1, &y1, &x2, &y2);
  if (level < 0) return 0;
  // The bit number is the level, so level 2 sets 0x0004. A failed push returns earlier and sets no
  // bit.
  fkey_lock_set(static_cast<uint16_t>(1u << level));
  return 1;
}

// The cursor is off while the pixels under it are rewritten, then returns to the state it had on
// entry. With an empty stack the rectangle stays unset and is not used.
int popup_close() {
  CursorState saved;
  popup_save_cursor(&saved);
  disp_cursor_off();
  int32_t x1, y1, x2, y2;
  int level = popup_stack(0, &x1, &y1, &x2, &y2);
  if (level >= 0 && level <= 5) fkey_lock_clear(static_cast<uint16_t>(1u << level));
  disp_restore_cursor(&saved);
  return level >= 0 ? 1 : 0;
}

int popup_open(int size) {
  if (!popup_size_valid(size)) return 0;
  const PopupSize& s = kPopupSizes[size];
  if (!popup_save_area(kPopupLeft, s.top, kPopupRight, s.bottom)) return 0;
  popup_draw_frame(kPopupLeft, s.top, kPopupRight, s.bottom);
  return 1;
}

// The graph cursor's shown flag stays cleared even when popup_open returns 0, so the caller has to
// put the record back in either case.
int popup_save_state(CursorState* cursor, GraphCursorState* graph, int size) {
  if (cursor) popup_save_cursor(cursor);
  if (graph) {
    *graph = g_graph_cursor;
    g_graph_cursor.shown = 0;
  }
  return popup_open(size);
}

// Forgets the levels without repainting the screen. Only the bits of open levels are cleared; at
// depth -1 the loop does nothing.
void popup_stack_reset() {
  for (int level = 0; level <= g_depth; ++level) fkey_lock_clear(static_cast<uint16_t>(1u << level));
  g_depth = -1;
}
