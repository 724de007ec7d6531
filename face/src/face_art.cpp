#include "face/src/face_art.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace {
const FaceArtFile* find_file(uint16_t id) {
  const FaceArtFile* end = kFaceArtFiles + kFaceArtCount;
  const FaceArtFile* f =
      std::lower_bound(kFaceArtFiles, end, id, [](const FaceArtFile& a, uint16_t v) { return a.id < v; });
  return (f != end && f->id == id) ? f : nullptr;
}

// No picture of ours comes near this; anything larger is a damaged file.
constexpr uint32_t kMaxSide = 4096;

struct Reader {
  const unsigned char* data;
  size_t size;
  size_t at;
};

void read_bytes(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  if (n > r->size - r->at) png_error(png, "truncated");
  std::memcpy(out, r->data + r->at, n);
  r->at += n;
}

// Reads the header and, when `out` is given, the pixels into a new bitmap.
// Plain C control flow: libpng reports errors by longjmp, so only the two
// malloc'd blocks live across it, and the error path frees them.
bool decode(const FaceArtFile& f, PellinBitmap** out, uint32_t* width, uint32_t* height) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  Reader reader{f.data, f.size, 0};
  PellinBitmap* volatile bitmap = nullptr;
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    std::free(bitmap);
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reader, read_bytes);
  png_read_info(png, info);
  uint32_t w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) png_error(png, "bad size");
  *width = w;
  *height = h;
  if (!out) {
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
  }
  // Whatever the file holds, hand out 8-bit RGB.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 3) png_error(png, "bad format");
  bitmap = static_cast<PellinBitmap*>(std::malloc(sizeof(PellinBitmap) + static_cast<size_t>(w) * h * 3));
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
  if (!bitmap || !rows) png_error(png, "out of memory");
  bitmap->width = w;
  bitmap->height = h;
  for (uint32_t y = 0; y < h; ++y) rows[y] = pellin_pixels(bitmap) + static_cast<size_t>(y) * w * 3;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  *out = bitmap;
  return true;
}
}  // namespace

PellinBitmap* face_art_load(uint16_t id) {
  const FaceArtFile* f = find_file(id);
  uint32_t w, h;
  PellinBitmap* bitmap = nullptr;
  return (f && decode(*f, &bitmap, &w, &h)) ? bitmap : nullptr;
}

bool face_art_size(uint16_t id, uint32_t* width, uint32_t* height) {
  const FaceArtFile* f = find_file(id);
  return f && decode(*f, nullptr, width, height);
}
