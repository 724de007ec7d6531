#include "firmware/geometry/ui/dialogs/geo_picture_file.h"

#include <cstring>
#include <new>

#include "firmware/capture/capture.h"
#include "firmware/geometry/model/document/geometry_document.h"
#include "firmware/geometry/model/editor/geo_editor_state.h"
#include "firmware/geometry/model/view/simple_geometry_view.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/frame/geo_frame.h"
#include "firmware/geometry/ui/geo_globals.h"
#include "firmware/kernel/boot/kernel.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/video_codes.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/fls/fls_replace.h"
#include "firmware/storage/sfile/sfile_zlib.h"
#include "registry/error_codes.h"

namespace {
constexpr uint32_t kWorkBytes = kPictDrawBytes;
uint8_t g_pixels[kWorkBytes];
uint8_t g_stream[kWorkBytes + 1024];

struct Encoded {
  uint16_t depth;
  uint32_t stream;
};

// Whether the view shows the document's background picture: the screen is
// then stored as it stands, in 16-bit colour.
bool shows_background() {
  if (!geo_document || !geo_document->background_path[0] || !geo_editor || !geo_editor->holder) return false;
  const SimpleGeometryView* view = geo_editor->holder->view;
  return view && view->backdrop_data;
}

int encode(Encoded* e) {
  uint32_t raw = kScreenNibbleBytes;
  e->depth = 3;
  if (shows_background()) {
    std::memcpy(g_pixels, g_video_memory + kWorkTop * kScreenWidth * 2, kWorkBytes);
    raw = kWorkBytes;
    e->depth = 16;
  } else {
    disp_save_screen_nibbles(g_pixels);
  }
  uint32_t size = sizeof g_stream;
  if (sfile_compress_buffer(g_stream, &size, g_pixels, raw) != 0 || size == 0) return ERR_MEMORY;
  e->stream = size;
  return 0;
}

void put_value(PictViewBlock* block, int index, const BcdWork& x) {
  BcdReal r;
  num_from_work(&x, &r);
  std::memcpy(block->values + 12 * index, r.bytes, 12);
}

// Xmin, Xmax, Xscl, Ymin, Ymax, Yscl, Tmin, Tmax of the Geometry view.
void view_block(PictViewBlock* block) {
  pict_init_state_block(block);
  std::memset(block->values, 0, sizeof block->values);
  const NumRect w = geo_document ? geo_doc_get_view_window(geo_document) : geo_doc_default_window();
  // Tmax as graph pictures carry it: 2 pi to 14 digits.
  constexpr BcdWork two_pi = {{0x06, 0x28, 0x31, 0x85, 0x30, 0x71, 0x79, 0x60, 0x00, 0x00, 0x00, 0x10}};
  const BcdWork one = geo_num_from_int(1), zero = geo_num_zero();
  const BcdWork values[8] = {w.left, w.right, one, w.bottom, w.top, one, zero, two_pi};
  for (int i = 0; i < 8; ++i) put_value(block, i, values[i]);
}

int write_file(StoragePath path, const Encoded& e) {
  PictureHeader header;
  pict_init_header(&header);
  header.flags = PICT_IMAGE | PICT_VIEW_8 | PICT_VIEW_16;
  header.block_length[0] = kPictBlockHeaderSize + 4 + e.stream;
  header.block_length[3] = kPictViewBlockSize;
  header.block_length[4] = kPictViewBlockSize;
  header.length = kPictHeaderSize + header.block_length[0] + 2 * kPictViewBlockSize;
  const uint32_t file_size = 32 + header.length;
  PictBlockHeader block{};
  std::memcpy(block.version, "0100", 4);
  block.length = e.stream + 4;
  block.word10 = 384;
  block.word12 = 192;
  block.depth = e.depth;
  block.compressed = 1;
  PictViewBlock window, state;
  view_block(&window);
  pict_init_state_block(&state);

  StorageReplace file;
  if (const int r = fls_replace_open(path, &file))
    return r == FLS_ACCESS_DENIED ? ERR_DATA_PROTECTED : fls_save_error(ERR_STORAGE_MEMORY_FULL);
  int r = pict_write_compressed_image(file.handle, file_size, &header, &block, g_stream, e.stream);
  if (!r) r = pict_write_view_block(file.handle, &window);
  if (!r) r = pict_write_view_block(file.handle, &state);
  return fls_replace_finish(&file, r ? ERR_STORAGE_MEMORY_FULL : 0, ERR_STORAGE_MEMORY_FULL);
}
}  // namespace

int32_t geo_picture_write(StoragePath path) {
  if (!path || !g_video_memory) return ERR_MEMORY;
  int permitted = 1;
  // A protected file or a refused overwrite ends it here (the box shown).
  if (!pict_prepare_target(path, &permitted, 1)) return 0;
  if (pict_make_folder(0) != 0) return ERR_STORAGE_MEMORY_FULL;
  std::memcpy(g_kern_screen_buffer, g_video_memory, kPictScreenBytes);
  const uint32_t bar = geo_bar_shown;
  // The drawing alone over the whole work area: what the screen held (a
  // dialog, the file browser) and the bar give way to it. Repainted, not
  // redrawn, since a redraw draws the bar again.
  if (bar) geo_view_set_bar(0);
  geo_view_repaint();
  Encoded e{};
  int32_t r = encode(&e);
  // The bar and the screen come back before the file is finished.
  if (bar) geo_view_set_bar(1);
  std::memcpy(g_video_memory, g_kern_screen_buffer, kPictScreenBytes);
  if (!r) r = write_file(path, e);
  return r;
}
