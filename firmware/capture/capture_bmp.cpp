// A capture as an uncompressed bitmap file: 24 bits a pixel on a
// full-colour screen, 4 bits with an 8-colour palette otherwise; rows from
// the bottom of the screen up, through a 4096-byte buffer.
#include <cstring>

#include "firmware/capture/capture.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/screen/video_memory.h"
#include "registry/error_codes.h"

namespace {
constexpr uint32_t kBmpBuffer = 4096;

struct BmpOut {
  StorageHandle handle;
  uint8_t buffer[kBmpBuffer];
  uint32_t used;
  bool failed;
};
BmpOut g_bmp;

void flush() {
  if (g_bmp.used && !g_bmp.failed &&
      fls_write(g_bmp.handle, g_bmp.buffer, static_cast<int32_t>(g_bmp.used)) != static_cast<int>(g_bmp.used))
    g_bmp.failed = true;
  g_bmp.used = 0;
}
void put(uint8_t b) {
  if (g_bmp.used == kBmpBuffer) flush();
  g_bmp.buffer[g_bmp.used++] = b;
}
void put16(uint32_t v) {
  put(static_cast<uint8_t>(v));
  put(static_cast<uint8_t>(v >> 8));
}
void put32(uint32_t v) {
  put16(v & 0xFFFF);
  put16(v >> 16);
}

// Blue, green, red, 0 of the eight colours by index red + 2 green + 4 blue.
constexpr uint8_t kPalette[8][4] = {
    {0, 0, 0, 0},       {0, 0, 255, 0},   {0, 255, 0, 0},   {0, 255, 255, 0},
    {255, 0, 0, 0},     {255, 0, 255, 0}, {255, 255, 0, 0}, {255, 255, 255, 0},
};

uint8_t bmp_index(uint16_t p) {
  return static_cast<uint8_t>(((p >> 15) & 1) + 2 * ((p >> 10) & 1) + 4 * ((p >> 4) & 1));
}
}  // namespace

int bmp_write_screen(StorageHandle handle) {
  const bool full = g_kern_full_colour != 0;
  const uint32_t row_bytes = full ? kScreenWidth * 3 : kScreenWidth / 2;
  const uint32_t image = row_bytes * kScreenHeight;
  const uint32_t offset = full ? 54 : 118;
  g_bmp.handle = handle;
  g_bmp.used = 0;
  g_bmp.failed = false;

  put('B');
  put('M');
  put32(offset + image);
  put32(0);
  put32(offset);
  put32(40);
  put32(kScreenWidth);
  put32(kScreenHeight);
  put16(1);
  put16(full ? 24 : 4);
  put32(0);
  put32(image);
  put32(3780);
  put32(3780);
  put32(full ? 0 : 16);
  put32(0);
  if (!full) {
    for (int i = 0; i < 16; ++i)
      for (int k = 0; k < 4; ++k) put(i < 8 ? kPalette[i][k] : 0);
  }
  for (int row = kScreenHeight - 1; row >= 0; --row) {
    for (int x = 0; x < kScreenWidth; x += full ? 1 : 2) {
      uint16_t p = video_read(x, row);
      if (!full) {
        put(static_cast<uint8_t>(bmp_index(p) << 4 | bmp_index(video_read(x + 1, row))));
      } else if (p == 0xFFFF) {
        put(255);
        put(255);
        put(255);
      } else {
        put(static_cast<uint8_t>((p & 31) * 8));
        put(static_cast<uint8_t>(((p >> 5) & 63) * 4));
        put(static_cast<uint8_t>((p >> 11) * 8));
      }
    }
  }
  flush();
  return g_bmp.failed ? 0 : 1;
}

namespace {
int write_bmp_body(StorageHandle h, void*) { return bmp_write_screen(h) ? 0 : ERR_STORAGE_MEMORY_FULL; }
}  // namespace

int capture_write_bmp(int n, int* answer) {
  if (answer) *answer = 1;
  pict_make_folder(1);
  StorageUnit path[kStoragePathLimit] = {};
  pict_file_name(n, 1, 0, path);
  uint32_t size = g_kern_full_colour ? kBmpFullFileSize : kBmpEightFileSize;
  // The room asked for is two bytes short of the file, as it always was.
  if (!pict_check_space(path, size - 2)) return ERR_STORAGE_MEMORY_FULL;
  int permitted = 1;
  if (!pict_prepare_target(path, &permitted, 0)) {
    if (answer) *answer = permitted;
    return 0;
  }
  return capture_write_file(path, size, write_bmp_body, nullptr);
}
