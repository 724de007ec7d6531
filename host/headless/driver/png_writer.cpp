/*
 * Writes the calculator's video memory to a PNG file as 8-bit RGB, row by row through libpng. The
 * write and flush callbacks note the system's error and raise a libpng error, which jumps back to
 * the setjmp in write_screen_png; there everything is released and errno is set for the caller.
 */
#include "host/headless/driver/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "host/core/calc_ram.h"
#include "host/core/pixel_convert.h"

namespace {
struct PngOut {
  std::FILE* file;
  // Volatile because it changes between setjmp and the jump; a plain local's value would be
  // indeterminate afterwards.
  volatile int error = 0;  // the failed write's error; read after the long jump
};

void png_out_write(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<PngOut*>(png_get_io_ptr(png));
  errno = 0;
  if (std::fwrite(data, 1, length, out->file) == length) return;
  out->error = errno ? errno : EIO;
  png_error(png, "write");
}

void png_out_flush(png_structp png) {
  auto* out = static_cast<PngOut*>(png_get_io_ptr(png));
  errno = 0;
  if (std::fflush(out->file) == 0) return;
  out->error = errno ? errno : EIO;
  png_error(png, "flush");
}

// libpng's own handler would print its text; the caller tells the user.
[[noreturn]] void png_quiet_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_quiet_warning(png_structp, png_const_charp) {}
}  // namespace

bool write_screen_png(const std::string& path, const uint8_t* video) {
  PngOut out{std::fopen(path.c_str(), "wb")};
  if (!out.file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_quiet_error, png_quiet_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Made before the jump point: a jump back must not skip its destructor.
  std::vector<uint8_t> row(kScreenWidth * 3);
  // The null tests come first because png_jmpbuf needs a valid png.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out.file);
    // A libpng failure without a file error is reported as ENOMEM.
    errno = out.error ? out.error : ENOMEM;
    return false;
  }
  png_set_write_fn(png, &out, png_out_write, png_out_flush);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y) {
    // Two bytes per pixel: x = 3 reads src[6] and src[7] and fills row[9] to row[11].
    const uint8_t* src = video + y * kScreenWidth * 2;
    for (int x = 0; x < kScreenWidth; ++x) {
      Rgb8 c = pixel_to_rgb(src[2 * x], src[2 * x + 1], 1);
      row[3 * x] = c.r;
      row[3 * x + 1] = c.g;
      row[3 * x + 2] = c.b;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  errno = 0;
  // Closing writes out what stdio still buffers, so a full disk may show only here.
  if (std::fclose(out.file) == 0) return true;
  if (!errno) errno = EIO;
  return false;
}
