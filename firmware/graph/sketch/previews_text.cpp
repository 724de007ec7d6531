// The previews of a pending sketch or zoom step, and Text: characters drawn
// glyph by glyph on the screen and into both sketch layers.
#include "firmware/graph/coords/plot_coords.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/graph/sketch/loop_state.h"
#include "firmware/screen/fonts/font_glyph.h"
#include "firmware/screen/video_memory.h"
#include "firmware/tokens/token_text.h"
#include "registry/key_codes.h"

namespace {
// Draws the preview of a half-finished command and the characters of the Text command. A key is
// turned into a string, split into one-byte or two-byte codes, and each glyph is set pixel by
// pixel, either into video memory or into the drawing and shade layers. loop_text_key runs that
// path once for each target from the same start, then moves the cursor, updates the letters X and
// Y and refreshes the screen.
constexpr int kGlyphRows = 18, kBlankWidth = 4;
constexpr int32_t kTextBottom = 185;
constexpr int kPreviewStyle = 1 + 1;  // a plain solid line

void set(uint8_t* layer, int32_t x, int32_t y, int colour, bool to_screen, uint32_t flags) {
  if (to_screen) {
    // Video memory is written directly here, so the right-half shift has to be applied by hand: x
    // 10 becomes column 202.
    const int32_t column = (flags & GAREA_RIGHT_HALF) ? x + 192 : x;
    if (g_video_memory && video_in_work_area(column, y)) video_write(column, y + kWorkTop, palette_colour(colour));
    return;
  }
  graph_plot_point(layer, x, y, 0, flags | GAREA_LAYERS_ONLY, colour);
  graph_plot_point(layer, x, y, GPLOT_SHADE, flags | GAREA_LAYERS_ONLY, colour);
}

// One glyph; returns its advance, or -1 when it would pass `right`.
int glyph(unsigned code, int32_t x, int32_t y, uint8_t* layer, int colour, int32_t right, bool to_screen,
          uint32_t flags) {
  int width = 0;
  const uint8_t* bits = font_glyph_medium(code, &width);
  // A glyph of width 0 draws no pixels but still moves the text on by 4 columns.
  const int advance = width ? width : kBlankWidth;
  // The last column used is x + advance - 1. With right 381 and advance 4, x 378 still fits,
  // ending at 381, but x 379 is refused.
  if (x + advance - 1 > right) return -1;
  // Rows are padded to whole bytes with the leftmost pixel in the top bit: a width of 10 takes 2
  // bytes, and pixel 9 is mask 0x40 of the second.
  const int row_bytes = (width + 7) / 8;
  for (int j = 0; bits && j < kGlyphRows; ++j)
    for (int i = 0; i < width; ++i)
      if (bits[j * row_bytes + i / 8] & (0x80 >> (i % 8))) set(layer, x + i, y + j, colour, to_screen, flags);
  return advance;
}

int32_t draw_text(uint32_t key, int32_t x, int32_t y, uint8_t* layer, int colour, int32_t right, bool to_screen,
                  uint32_t flags) {
  char text[64] = {};
  input_token_text(text, key);
  for (const char* p = text; *p;) {
    const uint8_t lead = static_cast<uint8_t>(*p);
    // These lead bytes join with the next byte into one code, so 0xE5 followed by 0x41 becomes
    // 0xE541. A lead byte at the end of the string stands alone, which keeps p from stepping past
    // the terminator.
    const bool two =
        (lead == 0x7F || lead == 0xE5 || lead == 0xE6 || lead == 0xE7 || lead == 0xF7 || lead == 0xF9) && p[1] != 0;
    const unsigned code = two ? (lead << 8 | static_cast<uint8_t>(p[1])) : lead;
    const int advance = glyph(code, x, y, layer, colour, right, to_screen, flags);
    if (advance < 0) break;
    x += advance;
    p += two ? 2 : 1;
  }
  return x;
}
}  // namespace

int32_t gscr_text_char(uint32_t key, int32_t x, int32_t y, uint8_t* layer, int colour, int32_t right) {
  // Flags of 0 mean no right-half shift, so x is taken as given.
  return draw_text(key, x, y, layer, colour, right, layer == nullptr, 0);
}

void loop_text_key(CursorLoop* l, uint32_t key) {
  GraphScreen* s = l->screen;
  if (l->cursor.y >= kTextBottom) return;
  uint8_t* layer = graph_screen_layer(s);
  const int32_t x = l->cursor.x, y = l->cursor.y;
  // Both passes use the saved x and y; the cursor must not move until the second has finished.
  draw_text(key, x, y, nullptr, s->colour, l->right, true, s->flags);
  const int32_t end = draw_text(key, x, y, layer, s->colour, l->right, false, s->flags);
  // Text that ends at the limit would put the cursor one column beyond it, hence the clamp.
  l->cursor.x = static_cast<int16_t>(end > l->right ? l->right : end);
  loop_store_xy(l);
  graph_layer_clear_border(layer);
  graph_layer_clear_border(graph_shade_layer(layer));
  graph_refresh_screen(s);
}

void gscr_draw_rubber_band(uint32_t phase, int32_t x, int32_t y, int32_t x1, int32_t y1, const GraphScreen* screen,
                           int colour) {
  const uint32_t flags = screen->flags;
  const int32_t right = (flags & GSCR_HALF_WIDTH) ? kPlotHalfRightColumn : kPlotRightColumn;
  // A line style of 0 falls back to the preview's own style.
  const int style = screen->line_style ? screen->line_style : kPreviewStyle;
  switch (phase) {
    case GSK_BOX_END:
      graph_draw_box_frame(x1, x, y1, y, colour);
      break;
    case GSK_FLINE_END:
      graph_draw_line_direct(x1, y1, x, y, style, flags, colour);
      break;
    case GSK_CIRCLE_POINT:
      graph_draw_mark(x1, y1, nullptr, 0, flags, colour, 0);
      break;
    case KEY_SKETCH_VERTICAL:
      graph_draw_line_direct(x, kPlotTopRow, x, kPlotBottomRow, style, flags, colour);
      break;
    case KEY_SKETCH_HORIZONTAL:
      graph_draw_line_direct(kPlotLeftColumn, y, right, y, style, flags, colour);
      break;
    default:
      break;
  }
}
