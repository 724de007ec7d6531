// A picture file (.g3p): probe, header, every block reader and the pixels
// and view readers.
#include <vector>

#include "firmware/picture/pict.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_put("p.g3p", data, size);
  static const auto path = fuzz_path("\\\\fls0\\p.g3p");
  if (pict_probe_path(path.data()) < 0) return 0;
  // One buffer serves all pixel readers and inputs; what an earlier read left in it is never
  // looked at.
  static std::vector<uint8_t> screen(kPictScreenBytes);
  using BlockReader = int (*)(StorageHandle, PictBlockHeader*);
  using PixelReader = int (*)(StorageHandle, uint8_t*);
  const BlockReader blocks[] = {pict_read_block_1, pict_read_block_2, pict_read_block_4};
  const PixelReader pixels[] = {pict_read_pixels_1, pict_read_pixels_2, pict_read_pixels_4};
  for (int i = 0; i < 3; ++i) {
    // A fresh handle for each round keeps one block's readers from depending on where the previous
    // round stopped.
    StorageHandle h = fls_open(path.data(), 1);
    if (h < 0) return 0;
    PictureHeader header;
    PictBlockHeader block;
    pict_check_header(h, &header);
    // The header check has moved the file position, and each reader is to start from the beginning
    // of the file.
    fls_seek(h, 0);
    blocks[i](h, &block);
    fls_seek(h, 0);
    pixels[i](h, screen.data());
    fls_close(h);
  }
  StorageHandle h = fls_open(path.data(), 1);
  if (h < 0) return 0;
  PictViewBlock view;
  pict_read_view_8(h, &view);
  fls_seek(h, 0);
  pict_read_view_16(h, &view);
  pict_stream_transform_flag(h);
  fls_close(h);
  return 0;
}
