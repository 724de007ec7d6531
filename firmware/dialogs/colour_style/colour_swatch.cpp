// Colour swatches, the Clear icon and the mark samples.
#include "firmware/dialogs/colour_style/colour_swatch.h"

#include "firmware/dialogs/colour_style/colour_tables.h"
#include "firmware/dialogs/colour_style/dim_rect.h"
#include "firmware/dialogs/colour_style/style_samples.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/scrollbar/area_fill.h"
#include "firmware/screen/video_memory.h"
#include "registry/message_ids.h"

// The drawing loop reads every row to its full width without looking for an end, so each string
// must keep 24 digits.
const char* const kClearIcon[kClearIconHeight] = {
    "777777700000000000007777", "777000000000000000000777", "770000007777777777700077",
    "700077707333333333303007", "700777707333333333301300", "700777707333333333303100",
    "700777707333333333301300", "700777707333333333303100", "700777707333333333301300",
    "700777707333333333303100", "700777707333333333301300", "700077707333333333303100",
    "700700007333333333301300", "700777700000000000003100", "700077701111111111110300",
    "770000000111111111111000", "777000000000000000000000", "777777770000000000000007",
};

namespace {
constexpr int kBlack = 0, kWhiteIndex = 7;

// Two nested frames make a border two pixels thick. Both edges belong to the box, so width w
// covers w + 1 columns and the height is 18 rows.
void outlines(int x, int y, int w) {
  area_outline_clipped(x, y, x + w, y + 17, kBlack);
  area_outline_clipped(x + 1, y + 1, x + w - 1, y + 16, kBlack);
}

// A word in the medium font centred on the box, one row down.
void centred_word(int x, int y, int w, uint32_t message) {
  // Half of the spare width goes to the left: a word of 30 in a box of 50 starts 10 pixels in.
  int width = msg_text_width(static_cast<int32_t>(message), 0x200);
  msg_print_medium(x + (w - width) / 2, static_cast<int32_t>(message), y + 1, kBlack, kWhiteIndex);
}
}  // namespace

void colour_clear_icon_draw(int x, int y) {
  if (!g_video_memory) return;
  for (int r = 0; r < kClearIconHeight; ++r) {
    for (int c = 0; c < kClearIconWidth; ++c) {
      int px = x + c, py = y + r;
      // Clips pixel by pixel, so an icon partly outside the work area is drawn in part.
      if (px < 0 || px > 383 || py < 0 || py > 191) continue;
      char h = kClearIcon[r][c];
      int index = h <= '9' ? h - '0' : h - 'A' + 10;
      video_write(px, py + kWorkTop, palette_colour(index));
    }
  }
}

void popup_colour_swatch(int x, int y, int width, uint32_t code, int halftone) {
  const int w = width;
  // Width 23 covers 24 columns, exactly the icon's width; other widths show the word instead.
  if (code == COLOUR_CLEAR && w == 23) {
    colour_clear_icon_draw(x, y);
    return;
  }
  if (code == COLOUR_CLEAR || code == COLOUR_MIXED) {
    area_fill_clipped(x, y, x + w, y + 17, kWhiteIndex);
    centred_word(x, y, w, code == COLOUR_CLEAR ? MSG_COLOUR_CLEAR : MSG_COLOUR_MIX);
    outlines(x, y, w);
    return;
  }
  if (code == COLOUR_AUTO) {
    static const int kStripes[7] = {1, 4, 5, 2, 3, 6, 7};  // blue, red, magenta, green, cyan, yellow, white
    // At width 23 a stripe is 21 / 7 = 3 wide. Neighbours share their border column, where the
    // later stripe wins, and the outline drawn at the end covers the last two columns.
    int s = (w - 2) / 7;
    for (int k = 0; k < 7; ++k) area_fill_clipped(x + 2 + k * s, y + 2, x + 2 + (k + 1) * s, y + 15, kStripes[k]);
  } else if (code < 16) {
    int index = static_cast<int>(code);
    if (halftone) {
      disp_halftone_rect(y + 1, x + 1, x + w - 1, y + 17, index);
    } else {
      // The inset of 2 leaves room for the double outline.
      area_fill_clipped(x + 2, y + 2, x + w - 2, y + 15, index);
      // A white ring keeps a black swatch apart from its black outline.
      if (index == kBlack) area_outline_clipped(x + 2, y + 2, x + w - 2, y + 15, kWhiteIndex);
    }
  }
  // Drawn after the filling, whose edges it may cover; a code that matches no case gets just this
  // frame.
  outlines(x, y, w);
}

void popup_mark_sample(int y, int value) {
  style_sample_draw(style_mark_sample(value), y);
  // The word goes on after the sample, so it stays readable on top.
  if (value == 7) centred_word(272, y, kStyleSampleWidth, MSG_COLOUR_MIX);
}
