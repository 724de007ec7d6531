// A storage file's 32-byte header and the zlib blocks after it: the header
// checks, then the compressed data inflated from the file (scrambled and
// plain) and from memory.
#include <vector>

#include "firmware/storage/sfile/sfile_header.h"
#include "firmware/storage/sfile/sfile_zlib.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_put("s.g3m", data, size);
  static const auto path = fuzz_path("\\\\fls0\\s.g3m");
  static std::vector<uint8_t> out(64 * 1024);
  StorageHandle h = fls_open(path.data(), 1);
  if (h < 0) return 0;
  sfile_check_open_file(h, static_cast<uint32_t>(size));
  for (int unscramble = 0; unscramble < 2; ++unscramble) {
    int32_t position = kSfileHeaderSize;
    uint32_t produced = 0;
    sfile_inflate_from_file_counted(h, &position, out.data(), static_cast<uint32_t>(out.size()), unscramble,
                                    &produced);
  }
  fls_close(h);
  if (size >= kSfileHeaderSize) {
    StorageFileHeader header;
    std::copy(data, data + kSfileHeaderSize, header.bytes);
    sfile_header_invert(&header);
    sfile_header_bad_check(&header);
    sfile_header_size_ok(&header, static_cast<uint32_t>(size));
    uint32_t out_size = static_cast<uint32_t>(out.size());
    sfile_uncompress_buffer(out.data(), &out_size, data + kSfileHeaderSize,
                            static_cast<uint32_t>(size - kSfileHeaderSize));
  }
  return 0;
}
