// Reloading the background picture: the document's path checked as a
// storage path (a path that leaves the storage memory counts as missing),
// the picture read into a heap buffer and installed in the view. When the
// heap cannot hold it, the document is saved, the workspace closed, the
// whole heap released and the read tried once more; the workspace is then
// built again from "@GEOM".
#include <cstring>

#include "firmware/geometry/model/archive/docformat/geo_doc_format.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/view/simple_geometry_view.h"
#include "firmware/geometry/ui/dialogs/geo_background.h"
#include "firmware/geometry/ui/dialogs/geo_dialogs.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/geometry/ui/messages/geo_messages.h"
#include "firmware/geometry/ui/workspace/geo_workspace.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/video_memory.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"

namespace {
constexpr int kReadNoMemory = -6, kReadInflate = -3, kReadRange = -5;
constexpr uint32_t kBufferBytes = kPictScreenBytes;
// Repaint requests of the next key wait: eight colours, or full colour.
constexpr uint16_t kRepaintPlain = 0x8000, kRepaintColour = 0x8010;

uint8_t* g_buffer = nullptr;
uint32_t g_generation = 0;
SimpleGeometryView* current_view() { return geo_editor && geo_editor->holder ? geo_editor->holder->view : nullptr; }

// Raw image bytes before they become RGB565.
uint8_t g_raw[kPictScreenBytes];

struct Loaded {
  uint16_t width, height, depth;
  uint8_t fade;
};

// 3-bit codes (two a pixel byte, left one high) and one-bit images as RGB565.
void to_rgb565(const Loaded& p, uint8_t* out) {
  const uint32_t pixels = uint32_t{p.width} * p.height;
  // RGB565 comes high byte first as the buffer holds it: copied whole.
  if (p.depth == 16) {
    std::memcpy(out, g_raw, size_t{pixels} * 2);
    return;
  }
  for (uint32_t i = 0; i < pixels; ++i) {
    uint16_t c;
    if (p.depth == 3) {
      const uint8_t b = g_raw[i / 2];
      const uint8_t code = i & 1 ? b & 7 : (b >> 4) & 7;
      c = palette_colour(code);
    } else {
      c = (g_raw[i / 8] >> (7 - i % 8)) & 1 ? 0x0000 : kWhite;
    }
    out[2 * i] = static_cast<uint8_t>(c >> 8);
    out[2 * i + 1] = static_cast<uint8_t>(c);
  }
}

// The buffer of this heap generation, taken when missing; null when the
// heap refuses.
uint8_t* take_buffer() {
  if (g_buffer && g_generation == host_heap_generation()) return g_buffer;
  g_buffer = static_cast<uint8_t*>(host_heap_alloc(kBufferBytes));
  g_generation = host_heap_generation();
  return g_buffer;
}

// One attempt: 0, error 43 for a file that cannot be read, or the picture
// routines' code.
int read_picture(StorageUnit* path, Loaded* p) {
  const StorageHandle h = fls_open(path, 1);
  if (h < 0) return ERR_DATA;
  // A file that is no storage file at all fails as one that cannot be opened.
  if (pict_open_checked(h, 0) < 0) {
    fls_close(h);
    return ERR_DATA;
  }
  PictBlockHeader block{};
  int r = pict_read_block_1(h, &block);
  if (r == 0 && (block.word10 > kPictMaxWidth || block.word12 > kPictMaxHeight || !block.word10 || !block.word12))
    r = -2;
  if (r == 0) r = pict_read_pixels_1(h, g_raw);
  fls_close(h);
  if (r == 1) r = -2;  // no image block: no known layout
  if (r) return r;
  p->width = block.word10;
  p->height = block.word12;
  p->depth = block.depth;
  p->fade = block.pad[0] <= 100 ? block.pad[0] : 0;
  uint8_t* buffer = take_buffer();
  if (!buffer) return kReadNoMemory;
  std::memset(buffer, 0xFF, kBufferBytes);
  to_rgb565(*p, buffer);
  return 0;
}

// The view shows the buffer with the fade.
void install(const Loaded& p) {
  SimpleGeometryView* view = current_view();
  if (!view || !g_buffer) return;
  uint8_t header[20] = {};
  header[8] = static_cast<uint8_t>(p.width >> 8);
  header[9] = static_cast<uint8_t>(p.width);
  header[10] = static_cast<uint8_t>(p.height >> 8);
  header[11] = static_cast<uint8_t>(p.height);
  header[13] = static_cast<uint8_t>(p.depth);
  header[17] = static_cast<uint8_t>(g_geo_background_fade);
  geo_view_set_backdrop_kind1(view, header, g_buffer, kBufferBytes, 1, 1);
  if (geo_document) geo_document->after_load();
}

bool exists(StorageUnit* path) {
  const int r = fls_temp_name(path);
  return r > 0 && (r & 0x2000);
}

void report(int r) {
  if (r == ERR_DATA)
    geo_error_box(ERR_DATA);
  else if (r == kReadRange)
    geo_error_box(static_cast<uint16_t>(kReadRange));
  else
    geo_error_box(ERR_INVALID_TYPE);
}

// 1 loaded, 0 failed (reported unless missing).
int32_t load(StorageUnit* path) {
  if (!exists(path)) return 0;
  Loaded p{};
  int r = read_picture(path, &p);
  bool rebuilt = false;
  if (r == kReadNoMemory || r == kReadInflate) {
    // The whole heap released for a second attempt: the document and the
    // editor live there, so they are saved and built again afterwards.
    if (!geo_doc_save(geo_item_name)) {
      geo_error_box(ERR_MEMORY);
      return 0;
    }
    geo_workspace_close();
    g_buffer = nullptr;
    host_heap_free_all();
    r = read_picture(path, &p);
    geo_workspace_open();
    rebuilt = true;
    // The drawing area of the new editor as the bar needs it.
    geo_view_set_bar(geo_bar_shown);
  }
  if (r) {
    report(r);
    return 0;
  }
  if (!rebuilt || geo_editor) install(p);
  return 1;
}
}  // namespace

uint32_t g_geo_background_fade = 0;

void geo_background_set_fade(uint32_t percent) {
  g_geo_background_fade = percent <= 100 ? percent : 100;
  SimpleGeometryView* view = current_view();
  if (view) view->picture_fade = static_cast<uint8_t>(g_geo_background_fade);
}

uint8_t* geo_background_buffer() { return g_buffer && g_generation == host_heap_generation() ? g_buffer : nullptr; }

int32_t geo_background_reload(int32_t refit) {
  GeometryDocument* doc = geo_editor ? geo_editor->document : nullptr;
  if (!doc || !doc->background_path[0]) return 0;
  // A plain array: the error box may wait for keys while it lives.
  StorageUnit path[kGeoPathSize + 1] = {};
  for (size_t i = 0; i < kGeoPathSize && doc->background_path[i]; ++i)
    path[i] = static_cast<uint8_t>(doc->background_path[i]);
  doc = nullptr;  // the load may rebuild the workspace
  if (!load(path)) {
    // A picture shown before stays as it was and keeps its colours; the
    // screen is repainted at the next key wait either way.
    const SimpleGeometryView* shown = current_view();
    g_kern_colour_request = shown && shown->backdrop_data ? kRepaintColour : kRepaintPlain;
    return 0;
  }
  SimpleGeometryView* view = current_view();
  if (refit && view) geo_view_layout_backdrop(view, 1);
  return 1;
}
