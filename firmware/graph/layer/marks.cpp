// The Plot dot, the plot marks of data lists and the cell-map drawer they
// hand their maps to.
#include <cstring>

#include "firmware/graph/layer/graph_layer.h"
#include "firmware/screen/video_memory.h"

namespace {
// The 9 x 9 ring and the half of the 19 x 19 cross above its middle row
// (rows 11-19 mirror rows 9-1); '#' is drawn.
constexpr const char* kRing[9] = {
    "..#####..", ".##...##.", "##.###.##", "#.##.##.#", "#.#...#.#", "#.##.##.#", "##.###.##", ".##...##.", "..#####..",
};
// Only rows 0 to 9 are stored; cross_map builds the rest by mirroring.
constexpr const char* kCross[10] = {
    "....#.........#....", "...###.......###...", "..#####.....#####..", ".###.###...###.###.", "###...###.###...###",
    ".###...#####...###.", "..###...###...###..", "...###...#...###...", "....###.....###....", ".....###...###.....",
};

constexpr int kSmall = 9, kLarge = 19;

// Drawn cells become 0, which the blit replaces with the caller's colour, and the others become
// kLayerEmpty, which it skips.
void from_rows(const char* const* rows, int n, int w, uint8_t* cells) {
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < w; ++c) cells[r * w + c] = rows[r][c] == '#' ? 0 : kLayerEmpty;
}

// Kind 0: a filled 7 x 7 square in a 9 x 9 map; kind 2: a hollow 9 x 9
// square with a 2-pixel border.
void square_map(bool filled, uint8_t* cells) {
  for (int r = 0; r < kSmall; ++r)
    for (int c = 0; c < kSmall; ++c) {
      // With indices 0 to 8, leaving out 0 and 8 keeps 1 to 7, the filled 7 x 7 square. The border
      // takes 0, 1, 7 and 8, which leaves a 5 x 5 hole.
      const bool in_margin = r == 0 || r == 8 || c == 0 || c == 8;
      const bool in_border = r < 2 || r > 6 || c < 2 || c > 6;
      cells[r * kSmall + c] = (filled ? !in_margin : in_border) ? 0 : kLayerEmpty;
    }
}

void cross_map(uint8_t* cells) {
  from_rows(kCross, 10, kLarge, cells);
  // Row 9 is the axis of the mirror: row 10 copies row 8 and row 18 copies row 0. The stored rows
  // must be in place before this runs.
  for (int r = 10; r < kLarge; ++r) std::memcpy(cells + r * kLarge, cells + (18 - r) * kLarge, kLarge);
}
}  // namespace

void graph_plot_dot3(int32_t column, int32_t row, uint8_t* layer, uint32_t flags, int colour) {
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc) graph_plot_point(layer, column + dc, row + dr, 0, flags, colour);
}

// Cells holding kLayerEmpty are skipped, cells holding 0 take the given colour, and other values
// are drawn as their own colour. With kPatternNoColour the 0 cells are skipped too. A null target
// sends the pixels straight to the screen; otherwise only the layer changes and nothing is shown
// here.
void gscr_blit_pattern(uint8_t* target, int32_t x, int32_t y, int w, int h, const uint8_t* pattern, int colour) {
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      // The sum is made in 64 bits so a position near the int32_t limits cannot overflow before
      // the clip. The limits match the border that graph_layer_clear_border empties.
      const int64_t px = int64_t{x} + c, py = int64_t{y} + r;
      int v = pattern[r * w + c];
      if (v == kLayerEmpty || px < 3 || px > 381 || py < 3 || py > 189) continue;
      if (v == 0) {
        if (colour == kPatternNoColour) continue;
        v = colour;
      }
      if (target)
        graph_layer_set(target, static_cast<int32_t>(px), static_cast<int32_t>(py), v);
      else
        disp_set_pixel(static_cast<int32_t>(px), static_cast<int32_t>(py), v);
    }
}

void graph_draw_cell_map(const uint8_t* cells, int w, int h, int32_t column, int32_t row, uint8_t* layer, int colour) {
  gscr_blit_pattern(layer, column, row, w, h, cells, colour);
}

void graph_draw_mark(int32_t column, int32_t row, uint8_t* layer, uint8_t mode, uint32_t flags, int colour, int kind) {
  // Sized for the largest map, the 19 x 19 cross; the 9 x 9 kinds fill only its first 81 cells.
  uint8_t cells[kLarge * kLarge];
  switch (kind) {
    case 0:
    case 2:
      square_map(kind == 0, cells);
      break;
    // The only kind that goes through graph_plot_point, so mode and flags count here and each
    // pixel is shown at once. The map kinds ignore both.
    case 1:
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) graph_plot_point(layer, column + dc, row + dr, mode, flags, colour);
      return;
    case 3:
      from_rows(kRing, kSmall, kSmall, cells);
      break;
    case 4:
      cross_map(cells);
      // The caller gives the centre, while the blit wants the top left corner: 9 cells back for a
      // width of 19, and 4 below for a width of 9.
      graph_draw_cell_map(cells, kLarge, kLarge, column - 9, row - 9, layer, colour);
      return;
    default:
      return;
  }
  graph_draw_cell_map(cells, kSmall, kSmall, column - 4, row - 4, layer, colour);
}
