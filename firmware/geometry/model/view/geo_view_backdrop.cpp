// The background picture of the Geometry view: installed from a picture
// header and its pixels, laid out in the work area, rendered once into the
// picture's own buffer and copied back at every repaint.
#include <algorithm>
#include <cstring>

#include "firmware/geometry/model/view/simple_geometry_view.h"
#include "firmware/geometry/numerics/draw/geo_draw_context.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/screen/bitmap_blit.h"
#include "firmware/screen/video_memory.h"

namespace {

// Two bytes for each 16-bit pixel of a screen row.
constexpr int32_t kRowBytes = kScreenWidth * 2;

// Header numbers are big-endian: the bytes 0x01 0x80 give 384. The index counts words, while
// long_at takes a byte offset.
uint16_t word_at(const uint8_t* header, int index) {
  return static_cast<uint16_t>(header[2 * index] << 8 | header[2 * index + 1]);
}

uint32_t long_at(const uint8_t* header, int offset) {
  return static_cast<uint32_t>(header[offset]) << 24 | static_cast<uint32_t>(header[offset + 1]) << 16 |
         static_cast<uint32_t>(header[offset + 2]) << 8 | header[offset + 3];
}

uint8_t* work_area_row(int32_t y) { return g_video_memory + static_cast<size_t>(kWorkTop + y) * kRowBytes; }

// Kind 1 keeps its size in words 4 and 5, kind 2 one word later.
bool install(SimpleGeometryView* view, int kind, const uint8_t* header, uint8_t* data, uint32_t size, uint32_t value,
             int is_rgb565) {
  // The buffer must hold a whole work area even for a small picture, because rendering later
  // copies that many bytes back into it. A refused picture leaves the view as it was.
  if (!header || !data || size < kGeoBackdropBytes) return false;
  // For kind 1, width, height and tail lie at bytes 8, 10 and 12; for kind 2 at 10, 12 and 14,
  // since word 4 is then header_half.
  const int first = kind == 1 ? 4 : 5;
  view->install_value = value;
  // The pointer is kept, not the pixels, so the buffer must stay alive and writable while the view
  // uses it.
  view->backdrop_data = data;
  view->backdrop_kind = static_cast<uint16_t>(kind);
  view->header_word = long_at(header, 4);
  view->header_half = kind == 2 ? word_at(header, 4) : 0;
  view->picture_width = word_at(header, first);
  view->picture_height = word_at(header, first + 1);
  view->header_tail = word_at(header, first + 2);
  view->picture_fade = header[17];
  // The layout reads the size and data pointer, so it has to follow the assignments above.
  geo_view_layout_backdrop(view, is_rgb565);
  // The new buffer holds source pixels, so a mark left from an earlier picture must be cleared.
  view->backdrop_rendered = 0;
  return true;
}

// The picture itself, its source rows raised by `shift`.
void draw_picture(const SimpleGeometryView& view, int32_t shift) {
  const BitmapDesc& b = view.backdrop;
  if (b.format == BITMAP_RGB565) {
    graph_blit_image(work_area_row(b.y), b.data, b.x, b.source_y + shift, view.picture_fade, b.width, b.height);
    return;
  }
  // The descriptor counts y from the top of the work area. The other branch gets kWorkTop from
  // work_area_row; here it is added to a copy, so that the view's own descriptor does not drift
  // with each repaint.
  BitmapDesc on_screen = b;
  on_screen.y += kWorkTop;
  on_screen.source_y += shift;
  disp_blit_bitmap(&on_screen, BLIT_VIDEO);
}

}  // namespace

bool geo_view_set_backdrop_kind1(SimpleGeometryView* view, const uint8_t* header, uint8_t* data, uint32_t size,
                                 uint32_t value, int is_rgb565) {
  return install(view, 1, header, data, size, value, is_rgb565);
}

bool geo_view_set_backdrop_kind2(SimpleGeometryView* view, const uint8_t* header, uint8_t* data, uint32_t size,
                                 uint32_t value, int is_rgb565) {
  return install(view, 2, header, data, size, value, is_rgb565);
}

void geo_view_layout_backdrop(SimpleGeometryView* view, int is_rgb565) {
  const int32_t w = view->picture_width, h = view->picture_height;
  BitmapDesc& b = view->backdrop;
  b = {};
  // A picture 100 pixels narrower than the screen starts at x 50; one as wide or wider starts at
  // 0.
  b.x = (kScreenWidth - std::min(w, kScreenWidth)) / 2;
  b.y = (kWorkHeight - std::min(h, kWorkHeight)) / 2;
  b.source_x = 0;
  // A picture 20 rows taller than the work area gets source_y 20, one that fits gets 0.
  b.source_y = std::max(h, kWorkHeight) - kWorkHeight;
  b.width = w;
  b.height = h;
  b.format = is_rgb565 == 1 ? BITMAP_RGB565 : BITMAP_NIBBLES;
  b.data = view->backdrop_data;
  b.set_colour = 0xFF;
  b.clear_colour = 0x00;
  b.transparent = kNoTransparency;
  b.effect = 1;
  b.op = 1;
  // The fade is the picture's own (picture_fade); nothing is blended.
  b.alpha = 0;
}

// Uses video memory as the canvas, then overwrites the source pixels with the result. It must
// therefore run at most once for each installed picture: a second run would take the finished rows
// for source data.
void geo_view_render_backdrop(SimpleGeometryView* view) {
  if (!view->backdrop_data) return;
  disp_fill_rows(0, kWhite);
  const BitmapDesc& b = view->backdrop;
  if (b.format == BITMAP_RGB565)
    graph_blit_image_centred(work_area_row(b.y), b.data, view->picture_fade, b.width, b.height);
  else
    graph_blit_centred(b.width, b.data, b.height, b.format);
  std::memcpy(view->backdrop_data, work_area_row(0), kGeoBackdropBytes);
  view->backdrop_rendered = 1;
}

void SimpleGeometryView::draw_backdrop(GeoDrawContext& canvas) {
  if (!backdrop_data) return;
  const int32_t shift = geo_bar_shown && canvas.mode != kGeoModePicture ? kGeoBarShift : 0;
  if (backdrop_rendered) {
    // With the bar shown the copy begins shift rows down in the buffer and is shorter by as many
    // rows, so it does not read past the end. The last shift rows of the work area are left
    // untouched.
    std::memcpy(work_area_row(0), backdrop_data + shift * kRowBytes, kGeoBackdropBytes - shift * kRowBytes);
    return;
  }
  draw_picture(*this, shift);
}
