// A finished replayed capture file turned into one PNG of all its screens.
#include <sys/types.h>

#include <cerrno>
#include <cstdio>

#include "host/keylog/capturefile/capture_format.h"
#include "host/keylog/capturefile/capture_png.h"
#include "platform/replace.h"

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
  if (!capture.f) {
    // A replayed file that was never written (or was deleted empty) is no failure.
    if (errno != ENOENT) result.error = errno;
    return result;
  }
  if (::fseeko(capture.f, 0, SEEK_END) != 0) return result;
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

  // What a killed conversion left in this folder goes first; conversions
  // run one at a time.
  plat_replace_sweep(plat_folder_of(path));
  std::vector<uint8_t> record(kCapture16BitBytes);
  const uint32_t height = static_cast<uint32_t>(count) * kCaptureHeight;
  // The PNG replaces the capture file in one rename: there is never a
  // moment without either, and a failure leaves the capture file.
  const bool written =
      capture_write_png(path, kCaptureWidth, height, kCaptureHeight, [&](uint32_t first_row, uint32_t, uint8_t* rgb) {
        const uint64_t at = offsets[first_row / kCaptureHeight];
        uint8_t mark[kCaptureMarkSize];
        if (!read_at(capture.f, at, mark, kCaptureMarkSize)) return false;
        const size_t size = capture_record_size(mark);
        if (size == 0 || !read_at(capture.f, at + kCaptureMarkSize, record.data(), size)) return false;
        capture_record_rgb(mark, record.data(), rgb);
        return true;
      });
  if (!written) {
    result.error = errno ? errno : EIO;
    return result;
  }
  result.converted = true;
  result.width = kCaptureWidth;
  result.height = height;
  return result;
}
