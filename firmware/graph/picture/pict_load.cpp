// A picture file loaded as the background: every size from the file is
// checked before it is used, and a bad file leaves the state as it was.
#include <cstring>

#include "firmware/graph/picture/graph_picture.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/sfile/sfile_zlib.h"

namespace {
constexpr int kBad = -2, kInflate = -3;
constexpr int kRows = 192, kColumns = 384;
uint8_t g_raw[kPictScreenBytes];
uint8_t g_converted[kPictScreenBytes];  // up to 384 x 216 before the top rows are dropped

// Every announced block lies inside the file; a state block is 140 bytes.
bool blocks_fit(const PictureHeader& h, int64_t file_size) {
  for (int k = 0; k < kPictBlockKinds; ++k) {
    if (!(h.flags & (1u << k))) continue;
    const int64_t end = pict_block_offset(k, &h) + h.block_length[k];
    if (end > file_size || h.block_length[k] < kPictBlockHeaderSize) return false;
    if ((k == 3 || k == 4) && h.block_length[k] != static_cast<uint32_t>(kPictViewBlockSize)) return false;
  }
  return true;
}

void put_rgb(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}

// A code or one-bit image as RGB565 of its own size, into g_converted.
void to_rgb(const uint8_t* raw, int width, int height, int depth) {
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      const uint32_t i = static_cast<uint32_t>(r) * width + c;
      uint16_t v;
      if (depth == 3) {
        const uint8_t byte = raw[i / 2];
        v = palette_colour((i & 1) ? byte & 7 : (byte >> 4) & 7);
      } else {
        v = (raw[i / 8] >> (7 - i % 8)) & 1 ? palette_colour(0) : kWhite;
      }
      put_rgb(g_converted + 2 * i, v);
    }
}

int read_image(StorageHandle h, GraphBackground* state) {
  uint8_t storage[32];
  if (sfile_read_header(h, storage, 1) != 0) return kBad;
  PictureHeader header;
  if (pict_check_header(h, &header) != 0) return kBad;
  const int file_size = fls_file_size(h);
  if (file_size < 0 || !blocks_fit(header, file_size)) return kBad;
  const int bit = (header.flags & PICT_IMAGE)     ? 0
                  : (header.flags & PICT_SERIES)  ? 1
                  : (header.flags & PICT_IMAGE_4) ? 2
                                                  : -1;
  if (bit < 0) return kBad;
  PictBlockHeader block;
  const int got = bit == 0   ? pict_read_block_1(h, &block)
                  : bit == 1 ? pict_read_block_2(h, &block)
                             : pict_read_block_4(h, &block);
  if (got != 0) return kBad;
  const int width = pict_block_width(&block, bit), height = pict_block_height(&block, bit);
  if (width < 1 || height < 1 || width > kPictMaxWidth || height > kPictMaxHeight) return kBad;
  const uint32_t raw = pict_raw_size(width, height, block.depth);
  if (raw == 0 || raw > kPictScreenBytes) return kBad;
  // The inflated image must be exactly width x height x depth.
  const int64_t data_at = pict_block_offset(bit, &header) + kPictBlockHeaderSize;
  if (block.compressed == 1) {
    int32_t position = static_cast<int32_t>(data_at + 4);
    uint32_t produced = 0;
    const int r = sfile_inflate_from_file_counted(h, &position, g_raw, raw, pict_stream_transform_flag(h), &produced);
    if (r != 0) return kInflate;
    if (produced != raw) return kBad;
  } else {
    if (data_at + raw > static_cast<int64_t>(file_size)) return kBad;
    if (fls_read(h, static_cast<int32_t>(data_at), g_raw, static_cast<int32_t>(raw)) != static_cast<int32_t>(raw))
      return kBad;
  }
  const uint8_t format = pict_mode_to_format(block.depth);
  // A screen of 216 rows keeps its bottom 192.
  const int rows = height > kRows ? kRows : height, skip = height - rows;
  uint8_t* image = graph_background_image();
  if (format == GPICT_RGB565 && block.depth == 16) {
    std::memcpy(image, g_raw + static_cast<size_t>(skip) * width * 2, static_cast<size_t>(rows) * width * 2);
    state->width = static_cast<uint16_t>(width);
  } else {
    // Held as a whole work area: the image centred on white.
    to_rgb(g_raw, width, height, block.depth == 3 ? 3 : 1);
    for (uint32_t i = 0; i < kGraphBackgroundBytes; i += 2) put_rgb(image + i, kWhite);
    graph_blit_image_centred(image, g_converted, 0, width, height);
    state->width = kColumns;
  }
  state->height = static_cast<uint16_t>(format == GPICT_RGB565 && block.depth == 16 ? rows : kRows);
  state->format = format;
  state->fade = block.pad[0] <= 100 ? block.pad[0] : 100;
  state->flags = (state->flags | GPICT_SHOWN) & ~static_cast<uint32_t>(GPICT_CURRENT);
  return 0;
}
}  // namespace

int graph_pict_load_file(StoragePath path, GraphBackground* state) {
  if (!path || !state) return -1;
  const StorageHandle h = fls_open(path, 1);
  if (h < 0) return h;
  const int r = read_image(h, state);
  fls_close(h);
  return r;
}
