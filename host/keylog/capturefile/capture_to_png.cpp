// A finished replayed capture file turned into one PNG of all its screens.
#include <sys/types.h>

#include <cstdio>

#include "host/keylog/capturefile/capture_format.h"
#include "host/keylog/capturefile/capture_png.h"
#include "host/keylog/script_text_file.h"
#include "host/keylog/scriptfiles/script_file_names.h"
#include "platform/fs.h"

namespace {
// One file of the conversion, closed on every path.
struct Stream {
  FILE* f = nullptr;
  ~Stream() {
    if (f) std::fclose(f);
  }
};

bool read_at(FILE* f, uint64_t offset, void* out, size_t n) {
  return ::fseeko(f, static_cast<off_t>(offset), SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
}
}  // namespace

CaptureConversion capture_to_png(const std::string& path) {
  CaptureConversion result;
  if (path.empty()) return result;
  Stream capture;
  capture.f = std::fopen(path.c_str(), "r+b");
  if (!capture.f || ::fseeko(capture.f, 0, SEEK_END) != 0) return result;
  const off_t length = ::ftello(capture.f);
  if (length < 0) return result;
  // The records are walked on the file and read one at a time, so a file of
  // 4,000 screens never sits in memory whole.
  std::vector<uint64_t> offsets;
  const long count = capture_walk_records(
      static_cast<uint64_t>(length),
      [&](uint64_t offset, uint8_t mark[kCaptureMarkSize]) {
        return read_at(capture.f, offset, mark, kCaptureMarkSize);
      },
      &offsets);
  if (count < 1 || count > kCaptureMaxPngRecords) return result;

  const std::string png_path = keylog_utf8(script_base_path(keylog_utf16(path))) + ".png";
  std::remove(png_path.c_str());
  std::vector<uint8_t> record(kCapture16BitBytes);
  const uint32_t height = static_cast<uint32_t>(count) * kCaptureHeight;
  const bool written = capture_write_png(
      png_path, kCaptureWidth, height, kCaptureHeight, [&](uint32_t first_row, uint32_t, uint8_t* rgb) {
        const uint64_t at = offsets[first_row / kCaptureHeight];
        uint8_t mark[kCaptureMarkSize];
        if (!read_at(capture.f, at, mark, kCaptureMarkSize)) return false;
        const size_t size = capture_record_size(mark);
        if (size == 0 || !read_at(capture.f, at + kCaptureMarkSize, record.data(), size)) return false;
        capture_record_rgb(mark, record.data(), rgb);
        return true;
      });
  std::fclose(capture.f);
  capture.f = nullptr;
  if (!written) return result;
  // One rename puts the PNG in the capture file's place: there is never a
  // moment without either. When it fails the PNG stays beside it.
  if (std::rename(png_path.c_str(), path.c_str()) != 0) return result;
  plat_sync_parent(path);
  result.converted = true;
  result.width = kCaptureWidth;
  result.height = height;
  return result;
}
