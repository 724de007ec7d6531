// Reading expected captures that are PNG pictures, through libpng.
#include <png.h>
#include <sys/stat.h>

#include <csetjmp>
#include <cstring>

#include "host/keylog/capturefile/capture_png.h"

namespace {
constexpr uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr size_t kSignatureChecked = 4;
constexpr uint32_t kBandRows = 216;
// Deflate turns one byte into at most 1,032 (a 258-byte match in two bits);
// a picture whose rows need more than that of the file is no real picture.
constexpr uint64_t kDeflateMostPerByte = 1032;

// libpng reports errors by a long jump back into the step that called it;
// the steps below hold no C++ objects, so nothing is skipped.
void on_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_warning(png_structp, png_const_charp) {}

struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
};

struct PngHeader {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bit_depth = 0;
  int channels = 0;
  int interlace = 0;
  int passes = 1;
};

// Binds libpng to a stream whose first 4 signature bytes were read, reads
// the header and sets the transformations to 8-bit RGB.
bool capture_png_open_read(FILE* stream, PngReader* r, PngHeader* h) {
  r->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning);
  if (!r->png) return false;
  r->info = png_create_info_struct(r->png);
  if (!r->info) return false;
  if (setjmp(png_jmpbuf(r->png))) return false;
  png_init_io(r->png, stream);
  png_set_sig_bytes(r->png, static_cast<int>(kSignatureChecked));
  png_read_info(r->png, r->info);
  h->width = png_get_image_width(r->png, r->info);
  h->height = png_get_image_height(r->png, r->info);
  h->bit_depth = png_get_bit_depth(r->png, r->info);
  h->channels = png_get_channels(r->png, r->info);
  h->interlace = png_get_interlace_type(r->png, r->info);
  const int colour = png_get_color_type(r->png, r->info);
  if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r->png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(r->png);
  // Also the alpha that a palette's transparency entries would expand to.
  png_set_strip_alpha(r->png);
  if (h->bit_depth == 16) png_set_strip_16(r->png);
  h->passes = png_set_interlace_handling(r->png);
  png_read_update_info(r->png, r->info);
  return png_get_rowbytes(r->png, r->info) == size_t{h->width} * 3;
}

bool read_rows(PngReader* r, png_bytepp rows, png_uint_32 count) {
  if (setjmp(png_jmpbuf(r->png))) return false;
  png_read_rows(r->png, rows, nullptr, count);
  return true;
}

bool read_end(PngReader* r) {
  if (setjmp(png_jmpbuf(r->png))) return false;
  png_read_end(r->png, nullptr);
  return true;
}

// Reads every row into out->rgb: a plain picture band by band, so that the
// buffer grows only as far as the file really holds rows; an interlaced
// one needs the whole picture for its passes.
bool read_pixels(PngReader* r, const PngHeader& h, CaptureImage* out) {
  const size_t row_bytes = size_t{h.width} * 3;
  std::vector<png_bytep> rows;
  if (h.passes > 1) {
    out->rgb.resize(row_bytes * h.height);
    for (png_uint_32 y = 0; y < h.height; ++y) rows.push_back(out->rgb.data() + row_bytes * y);
    for (int pass = 0; pass < h.passes; ++pass)
      if (!read_rows(r, rows.data(), h.height)) return false;
  } else {
    for (png_uint_32 y = 0; y < h.height; y += kBandRows) {
      const png_uint_32 n = h.height - y < kBandRows ? h.height - y : kBandRows;
      out->rgb.resize(row_bytes * (y + n));
      rows.clear();
      for (png_uint_32 i = 0; i < n; ++i) rows.push_back(out->rgb.data() + row_bytes * (y + i));
      if (!read_rows(r, rows.data(), n)) return false;
    }
  }
  return read_end(r);
}

// Whether the file's bytes can hold the rows its header declares, as they
// are stored (a filter byte each, before any transformation). Checked before
// anything the size of the picture is allocated.
bool rows_fit_file(const PngHeader& h, uint64_t file_size) {
  const uint64_t row_bytes = (uint64_t{h.width} * h.bit_depth * h.channels + 7) / 8 + 1;
  return uint64_t{h.height} * row_bytes <= file_size * kDeflateMostPerByte;
}

uint64_t stream_size(FILE* stream) {
  struct stat st;
  return fstat(fileno(stream), &st) == 0 && st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

bool decode(FILE* stream, CaptureImage* out) {
  uint8_t head[kSignatureChecked];
  if (std::fread(head, 1, sizeof head, stream) != sizeof head || png_sig_cmp(head, 0, sizeof head) != 0) return false;
  PngReader r;
  PngHeader h;
  bool ok = capture_png_open_read(stream, &r, &h);
  ok = ok && h.bit_depth * h.channels >= 8 && h.width > 0 && h.height > 0 &&
       uint64_t{h.width} * h.height <= kCaptureMaxPngPixels && rows_fit_file(h, stream_size(stream));
  if (ok) {
    out->width = h.width;
    out->height = h.height;
    ok = read_pixels(&r, h, out);
  }
  if (r.png) png_destroy_read_struct(&r.png, r.info ? &r.info : nullptr, nullptr);
  return ok;
}
}  // namespace

bool capture_is_png_bytes(const uint8_t* bytes, size_t count) {
  return count >= sizeof kSignature && std::memcmp(bytes, kSignature, sizeof kSignature) == 0;
}

bool capture_is_png(FILE* file) {
  uint8_t head[sizeof kSignature];
  if (!file || std::fseek(file, 0, SEEK_SET) != 0) return false;
  const size_t n = std::fread(head, 1, sizeof head, file);
  std::fseek(file, 0, SEEK_SET);
  return capture_is_png_bytes(head, n);
}

bool capture_decode_png(const std::string& path, CaptureImage* out) {
  out->clear();
  FILE* stream = std::fopen(path.c_str(), "rb");
  if (!stream) return false;
  const bool ok = decode(stream, out);
  std::fclose(stream);
  if (!ok) out->clear();
  return ok;
}
