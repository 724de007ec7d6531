#include "host/headless/driver/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "host/core/calc_ram.h"
#include "host/core/pixel_convert.h"

bool write_screen_png(const std::string& path, const uint8_t* video) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(kScreenWidth * 3);
  for (int y = 0; y < kScreenHeight; ++y) {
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
  return std::fclose(f) == 0;
}
