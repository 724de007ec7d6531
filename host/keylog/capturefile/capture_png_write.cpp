// Writing RGB pictures as PNG files through libpng's row interface, each as
// one replacement of its file (platform/replace.h).
#include <png.h>

#include <cerrno>
#include <csetjmp>

#include "host/keylog/capturefile/capture_png.h"
#include "platform/replace.h"

namespace {
// libpng's error handler must not return. The jump lands in the step that last called setjmp, so
// each step below sets its own before calling libpng.
void on_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_warning(png_structp, png_const_charp) {}

// libpng's output gathered into large writes to the replacement's file.
struct Sink {
  PlatReplace* file;
  std::vector<uint8_t> pending;
  bool failed = false;
  int error = 0;  // of the write that failed

  // After a first failure nothing more is written, and its errno is kept. The pending bytes are
  // dropped either way, so the buffer does not grow on.
  void flush() {
    if (!failed && !pending.empty() && plat_replace_write(*file, pending.data(), pending.size()) != 0) {
      failed = true;
      error = errno;
    }
    pending.clear();
  }
  // Has no result to give libpng, so a failed write only shows in the flag, which write_stream
  // checks after each band.
  static void on_write(png_structp png, png_bytep data, png_size_t n) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    sink->pending.insert(sink->pending.end(), data, data + n);
    if (sink->pending.size() >= kFlushBytes) sink->flush();
  }
  // Does nothing: bytes wait until 64 KiB have gathered or capture_write_png flushes the rest.
  static void on_flush(png_structp) {}
  static constexpr size_t kFlushBytes = 1 << 16;
};

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
};

bool write_head(PngWriter* w, Sink* sink, uint32_t width, uint32_t height) {
  if (setjmp(png_jmpbuf(w->png))) return false;
  png_set_write_fn(w->png, sink, Sink::on_write, Sink::on_flush);
  png_set_compression_level(w->png, 9);
  png_set_filter(w->png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_IHDR(w->png, w->info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_gAMA(w->png, w->info, 1.0);
  png_write_info(w->png, w->info);
  return true;
}

bool write_rows(PngWriter* w, png_bytepp rows, png_uint_32 count) {
  if (setjmp(png_jmpbuf(w->png))) return false;
  png_write_rows(w->png, rows, count);
  return true;
}

bool write_end(PngWriter* w) {
  if (setjmp(png_jmpbuf(w->png))) return false;
  png_write_end(w->png, nullptr);
  return true;
}

bool write_stream(Sink* sink, uint32_t width, uint32_t height, uint32_t band_rows, const CapturePngBand& fill) {
  PngWriter w;
  w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning);
  if (w.png) w.info = png_create_info_struct(w.png);
  // A failed creation leaves info null, which skips all the steps but the clean-up.
  bool ok = w.info && write_head(&w, sink, width, height);
  const size_t row_bytes = size_t{width} * 3;
  std::vector<uint8_t> band;
  std::vector<png_bytep> rows;
  for (uint32_t y = 0; ok && y < height; y += band_rows) {
    // The last band may be shorter: 500 rows in bands of 216 go as 216, 216 and 68.
    const uint32_t n = height - y < band_rows ? height - y : band_rows;
    band.assign(row_bytes * n, 0);
    rows.clear();
    for (uint32_t i = 0; i < n; ++i) rows.push_back(band.data() + row_bytes * i);
    ok = fill(y, n, band.data()) && write_rows(&w, rows.data(), n) && !sink->failed;
  }
  ok = ok && write_end(&w);
  if (w.png) png_destroy_write_struct(&w.png, w.info ? &w.info : nullptr);
  return ok;
}
}  // namespace

bool capture_write_png(const std::string& path, uint32_t width, uint32_t height, uint32_t band_rows,
                       const CapturePngBand& fill) {
  // A band of 0 rows would never move the row loop forward.
  if (width == 0 || height == 0 || band_rows == 0) return false;
  PlatReplace file;
  if (plat_replace_begin(path, file) != 0) return false;
  Sink sink{&file, {}};
  // Cleared so that an older error is not taken for the reason of this write.
  errno = 0;
  bool ok = write_stream(&sink, width, height, band_rows, fill);
  // Saved before the flush, whose own write may change errno.
  const int stream_error = errno;
  // The tail below 64 KiB is still pending here and must reach the file before the commit; its
  // failure also abandons the replacement.
  sink.flush();
  if (!ok || sink.failed) {
    plat_replace_abandon(file);
    // The failed write's reason; a band that could not be filled is a read error.
    errno = sink.failed ? sink.error : stream_error ? stream_error : EIO;
    return false;
  }
  // A folder that could not be synced after the rename still holds the PNG.
  return plat_replace_commit(file) == 0 || file.renamed;
}
