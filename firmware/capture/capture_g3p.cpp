// A capture as a picture file: one compressed image block of the whole
// screen, RGB565 as the screen holds it or 3-bit codes on an 8-colour screen.
#include <cstring>
#include <vector>

#include "firmware/capture/capture.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/video_memory.h"
#include "firmware/storage/sfile/sfile_zlib.h"
#include "registry/error_codes.h"

namespace {
struct G3pBody {
  PictureHeader header;
  PictBlockHeader block;
  const std::vector<uint8_t>* stream;
  uint32_t stream_length;
  uint32_t file_size;
};

int write_body(StorageHandle h, void* context) {
  auto* body = static_cast<G3pBody*>(context);
  return pict_write_compressed_image(h, body->file_size, &body->header, &body->block, body->stream->data(),
                                     body->stream_length) == 0
             ? 0
             : ERR_STORAGE_MEMORY_FULL;
}
}  // namespace

int capture_write_g3p(int n, int ask, int* answer) {
  if (answer) *answer = 1;
  pict_make_folder(1);
  StorageUnit path[kStoragePathLimit] = {};
  pict_file_name(n, 1, 1, path);

  const uint8_t* raw_image = g_video_memory;
  uint16_t depth = 16;
  if (!g_kern_full_colour) {
    raw_image = capture_pack_3bit(1);
    depth = 3;
  }
  uint32_t raw = pict_raw_size(kScreenWidth, kScreenHeight, depth);
  // The whole stream is made before anything is written, so the headers
  // carry its true length; without memory for it nothing is written.
  std::vector<uint8_t> stream(raw + raw / 8 + 1024);
  uint32_t length = static_cast<uint32_t>(stream.size());
  if (sfile_compress_buffer(stream.data(), &length, raw_image, raw) != 0 || length == 0) return ERR_MEMORY;

  G3pBody body{};
  body.stream = &stream;
  body.stream_length = length;
  std::memcpy(body.block.version, "0100", 4);
  body.block.length = 4 + length;
  body.block.word8 = 1;
  body.block.word10 = kScreenWidth;
  body.block.word12 = kScreenHeight;
  body.block.depth = depth;
  body.block.compressed = 1;
  pict_init_header(&body.header);
  body.header.flags = PICT_IMAGE;
  body.header.block_length[0] = kPictBlockHeaderSize + body.block.length;
  body.header.length = kPictHeaderSize + body.header.block_length[0];
  body.file_size = kCaptureHeaderBytes + length;

  if (!pict_check_space(path, body.file_size)) return ERR_STORAGE_MEMORY_FULL;
  int permitted = 1;
  if (!pict_prepare_target(path, &permitted, ask)) {
    if (answer) *answer = permitted;
    return 0;
  }
  return capture_write_file(path, body.file_size, write_body, &body);
}
