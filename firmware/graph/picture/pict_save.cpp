// The graph screen saved as a picture file: the work area (as 3-bit codes,
// or RGB565 over a full-colour background) in one image block and the view
// window in a state block. The file replaces an existing one only once it
// is complete.
#include <cstring>

#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/kernel/boot/kernel.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/video_codes.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/fls/fls_replace.h"
#include "firmware/storage/sfile/sfile_zlib.h"
#include "registry/error_codes.h"

namespace {
constexpr uint32_t kScreenBytes = kPictScreenBytes;  // the whole video memory
constexpr uint32_t kWorkBytes = kPictDrawBytes;
constexpr uint32_t kStateBlockSize = kPictViewBlockSize;
uint8_t g_pixels[kWorkBytes];
uint8_t g_stream[kWorkBytes + 1024];

void save_screen() { std::memcpy(g_kern_screen_buffer, g_video_memory, kScreenBytes); }
void restore_screen() { std::memcpy(g_video_memory, g_kern_screen_buffer, kScreenBytes); }

void draw_layers(GraphScreen* screen) {
  if (screen) graph_pict_background(screen, screen->flags & ~static_cast<uint32_t>(GSCR_HALF_WIDTH));
}

// The picture folder of the path ("\\fls0\Pict"), made when missing.
int make_folder(StoragePath path) {
  StorageUnit folder[kStoragePathLimit];
  int last = -1, n = 0;
  for (; path[n] != 0 && path[n] != 0xFFFF && n < static_cast<int>(kStoragePathLimit) - 1; ++n) {
    folder[n] = path[n];
    if (path[n] == '\\') last = n;
  }
  // "\\fls0\name" lies in the root itself.
  if (last <= 6) return 0;
  folder[last] = 0;
  StorageFileInfo info;
  if (fls_stat(folder, &info) >= 0) return 0;
  return fls_create(folder, kStorageModeFolder, nullptr) < 0 ? ERR_STORAGE_MEMORY_FULL : 0;
}

int create_code(int r) {
  return r == FLS_BAD_PATH                   ? ERR_INVALID_FILE_NAME
         : r == FLS_WRITE_FAILED || r == -12 ? ERR_STORAGE_MEMORY_FULL
                                             : ERR_MEMORY;
}

struct Encoded {
  uint16_t depth;
  uint32_t stream;
};

// The work area as it now stands, compressed.
int encode(Encoded* e) {
  const bool full_colour = graph_background_shown() && g_graph_background.format == GPICT_RGB565;
  uint32_t raw;
  if (full_colour) {
    std::memcpy(g_pixels, g_video_memory + kWorkTop * kScreenWidth * 2, kWorkBytes);
    raw = kWorkBytes;
    e->depth = 16;
  } else {
    disp_save_screen_nibbles(g_pixels);
    raw = kScreenNibbleBytes;
    e->depth = 3;
  }
  uint32_t size = sizeof g_stream;
  if (sfile_compress_buffer(g_stream, &size, g_pixels, raw) != 0) return ERR_MEMORY;
  e->stream = size;
  return 0;
}

int write_file(StoragePath path, const Encoded& e, const PictViewBlock& state) {
  PictureHeader header;
  pict_init_header(&header);
  header.flags = PICT_IMAGE | PICT_VIEW_8;
  header.block_length[0] = e.stream + 24;
  header.block_length[3] = kStateBlockSize;
  header.length = e.stream + 316;
  const uint32_t file_size = e.stream + 348;
  PictBlockHeader block{};
  std::memcpy(block.version, "0100", 4);
  block.length = e.stream + 4;
  block.word8 = 0;
  block.word10 = 384;
  block.word12 = 192;
  block.depth = e.depth;
  block.compressed = 1;
  block.pad[0] = e.depth == 16 ? g_graph_background.fade : 0;
  StorageReplace file;
  if (const int r = fls_replace_open(path, &file)) {
    restore_screen();
    return r == FLS_ACCESS_DENIED ? ERR_DATA_PROTECTED : fls_save_error(create_code(r));
  }
  int r = pict_write_compressed_image(file.handle, file_size, &header, &block, g_stream, e.stream);
  // The screen is back before the state block is written.
  restore_screen();
  if (!r) r = pict_write_view_block(file.handle, &state);
  return fls_replace_finish(&file, r ? ERR_STORAGE_MEMORY_FULL : 0, ERR_STORAGE_MEMORY_FULL);
}
}  // namespace

int graph_pict_save_file(GraphScreen* screen, StoragePath path, int* declined, int options) {
  if (declined) *declined = 0;
  if (!path || !g_video_memory) return ERR_MEMORY;
  if (make_folder(path)) return ERR_STORAGE_MEMORY_FULL;
  save_screen();
  if (!(options & 2)) draw_layers(screen);
  Encoded e{};
  if (const int r = encode(&e)) {
    restore_screen();
    return r;
  }
  PictViewBlock state;
  pict_init_state_block(&state);
  vwin_read(state.values);
  StorageFileInfo info;
  if (fls_stat(path, &info) >= 0) {
    restore_screen();
    if (fls_get_attributes(path) > 0 && (fls_get_attributes(path) & 1)) return ERR_DATA_PROTECTED;
    if (fls_check_disk_room(path, e.stream + 348) < 0) return ERR_STORAGE_MEMORY_FULL;
    if (!(options & 1) && !popup_overwrite_question(path)) {
      if (declined) *declined = 1;
      return 0;
    }
    // The old file stays until the new one is complete.
    save_screen();
    if (!(options & 2)) draw_layers(screen);
  } else if (fls_check_disk_room(path, e.stream + 348) < 0) {
    restore_screen();
    return ERR_STORAGE_MEMORY_FULL;
  }
  return write_file(path, e, state);
}
