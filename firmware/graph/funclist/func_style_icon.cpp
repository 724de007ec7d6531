// The line-style icons of the function lists.
#include "firmware/graph/funclist/func_style_icon.h"

#include "firmware/dialogs/colour_style/style_samples.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/video_memory.h"

namespace {
constexpr int kWhiteIndex = 7;
constexpr int kIconCells = 4;
constexpr int kIconTop = 3;
constexpr int kReverseRows = 33;
constexpr uint8_t kTableEnd = 255;

// Swaps white and the colour over a rectangle (work-area pixels).
void swap_colours(int x, int y, int width, int height, int colour) {
  // Both directions of the swap go into one call. Recolouring white first and the colour second
  // would turn the whole rectangle into a single colour.
  const uint8_t codes[2] = {kWhiteIndex, static_cast<uint8_t>(colour)};
  const uint8_t colours[2] = {static_cast<uint8_t>(colour), kWhiteIndex};
  // The call takes top, bottom, left, right with inclusive edges: y 3 and height 18 cover rows 3
  // to 20.
  disp_recolor_rect(y, y + height - 1, x, x + width - 1, codes, colours, 2);
}
}  // namespace

const uint8_t* graph_func_icon_image(int style, bool math_form) {
  if (!math_form) return style_line_sample(style);
  if (style == 0) style = 2;
  // The search has no other bound than the entry with value 255, so the table must keep it last.
  const StyleSample* s = kLineStyleSamples;
  while (s->value != kTableEnd && s->value != style) ++s;
  return s->image;
}

void graph_func_icon_draw(const uint8_t* image, int x, int y, int colour, bool reverse) {
  for (int row = 0; row < kStyleSampleHeight; ++row)
    for (int col = 0; col < kStyleSampleWidth; ++col) {
      // A row of 66 pixels takes 9 bytes, leftmost pixel in the highest bit: column 10 is bit 5 of
      // byte 1.
      const bool set = (image[row * 9 + col / 8] >> (7 - col % 8)) & 1;
      disp_set_pixel(x + col, y + row, set != reverse ? colour : kWhiteIndex);
    }
}

void graph_func_style_icon(int style, int placement, int x, int y, int reverse, int colour) {
  const uint8_t* image = graph_func_icon_image(style, false);
  if (placement == 1) {
    graph_func_icon_draw(image, x, y, colour, false);
    // The swap reaches 33 rows, past the icon's own 18, so it is done here and not by the icon
    // drawing.
    if (reverse) swap_colours(x, y, kStyleSampleWidth, kReverseRows, colour);
    return;
  }
  // Read before the blank field is printed, because the icon belongs where that field starts.
  const int column = disp_cursor_column(), row = disp_cursor_row();
  const int last = column + kIconCells > kCursorColumns ? kCursorColumns : column + kIconCells;
  if (reverse)
    disp_print_field_reverse("", colour, last);
  else
    disp_print_field("", colour, last);
  const int px = column * kCellWidth, py = row * kCellHeight + kIconTop;
  graph_func_icon_draw(image, px, py, colour, false);
  // The icon was drawn on white inside the reversed field; swapping its rectangle makes its
  // background match the field.
  if (reverse) swap_colours(px, py, kStyleSampleWidth, kStyleSampleHeight, colour);
}
