// The composed graph screen: white, the background image, then the sketch
// layers merged into one composition layer and drawn over it.
#include <cstring>

#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/layer/graph_layer.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "host/core/host_screen.h"

namespace {
// Static and rebuilt on each composition; it holds nothing between calls.
uint8_t g_composition[kGraphLayerSize];

bool data_logger() {
  return std::strcmp(g_kern_app_folder, "@D-LOG4") == 0 || std::strcmp(g_kern_app_folder, "@D-LOG5") == 0;  // ascii
}

// A rectangle of whole-screen rows, clipped to the work area.
void fill_white(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // gscr_clear_rect takes both columns first and then both rows, counted from the top of the work
  // area, hence the reordering and the subtraction.
  gscr_clear_rect(x1, x2, y1 - kWorkTop, y2 - kWorkTop);
}

// Tells the host whether the screen needs its full colours.
void full_colour(bool on) {
  g_kern_full_colour = on ? 1 : 0;
  disp_set_colour_mode(on ? 1 : 0);
  host_request_repaint();
}
}  // namespace

void graph_draw_background_image(uint32_t flags) {
  if (!g_video_memory) return;
  if (flags & GSCR_HALF_WIDTH) {
    fill_white(0, kWorkTop, 191, kWorkTop + kWorkHeight - 1);
  } else {
    fill_white(0, kWorkTop, 383, kWorkTop + kWorkHeight - 1);
  }
  const GraphBackground& b = g_graph_background;
  // In half width the image is never drawn, even when one is loaded.
  if (graph_background_shown() && !(flags & GSCR_HALF_WIDTH)) {
    uint8_t* work = g_video_memory + kWorkTop * kScreenWidth * 2;
    // The fade applies only to RGB565 images; the other formats are drawn with 0.
    const bool faded = b.format == GPICT_RGB565;
    graph_blit_image_centred(work, graph_background_image(), faded ? b.fade : 0, b.width, b.height);
    if (faded) full_colour(true);
    g_kern_colour_request = faded ? 0x8010 : 0x8000;
  } else {
    full_colour(false);
  }
}

void graph_merge_layer(uint8_t* destination, const uint8_t* source, uint32_t flags) {
  if (!destination || !source) return;
  // A byte holds two pixels, so half the bytes of a row cover the left half of the screen.
  const int bytes = (flags & GSCR_HALF_WIDTH) ? kLayerRowBytes / 2 : kLayerRowBytes;
  for (int r = 0; r < kLayerRows; ++r)
    for (int i = 0; i < bytes; ++i) {
      uint8_t& d = destination[r * kLayerRowBytes + i];
      const uint8_t s = source[r * kLayerRowBytes + i];
      // Each nibble is merged by itself, because one pixel of a byte may be empty while its
      // neighbour is not. Destination 0xF3 with source 0x1F gives 0x13: the left pixel is taken
      // and the right one kept.
      if ((s >> 4) != kLayerEmpty) d = static_cast<uint8_t>((d & 0x0F) | (s & 0xF0));
      if ((s & 15) != kLayerEmpty) d = static_cast<uint8_t>((d & 0xF0) | (s & 0x0F));
    }
}

// The shading goes in first and the sketch layer is merged over it, so lines and points win over
// shading, as in graph_layer_show. The image must be drawn before the composition, since its white
// fill wipes the area.
void graph_pict_background(GraphScreen* screen, uint32_t flags) {
  uint8_t* first = graph_screen_layer(screen);
  uint8_t* second = graph_shade_layer(first);
  std::memset(g_composition, 0xFF, sizeof g_composition);
  // In the data logger applications the second layer is neither composed here nor has its border
  // cleared below.
  if (!data_logger() && second) std::memcpy(g_composition, second, kGraphLayerSize);
  graph_merge_layer(g_composition, first, 0);
  graph_draw_background_image(flags);
  graph_layer_to_screen(g_composition, flags);
  // Nothing of the sketches stays outside the graph area.
  if (first) graph_layer_clear_border(first);
  if (second && !data_logger()) graph_layer_clear_border(second);
}

void graph_pict_background_half(GraphScreen* screen, uint32_t flags) {
  if (g_video_memory) {
    // The half-width background whitens only columns 0 to 191, so these strips of the right half
    // are cleared here. Rows 48 to 167 right of the middle are left as they are.
    fill_white(193, 24, 383, 47);
    fill_white(193, 168, 383, 191);
    fill_white(0, 192, 383, 215);
  }
  graph_pict_background(screen, flags | GSCR_HALF_WIDTH);
}
