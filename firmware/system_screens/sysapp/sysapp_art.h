#pragma once
// The System application's pictures, made at build time by
// tools/picture-art/make_system_images.py (our own art).
#include <cstdint>

// A compressed 16-bit picture (a zlib stream of RGB565 rows).
struct SysappPicture {
  uint16_t width;
  uint16_t height;
  uint32_t data_size;
  const uint8_t* data;
};
// The System Manager's background: 384 x 168.
extern const SysappPicture kSysappBackground;
// The brightness bars beside the level: RGB565, kSysappBarWidth x kSysappBarHeight.
constexpr int kSysappBarWidth = 18, kSysappBarHeight = 24;
extern const uint16_t kSysappBarDark[kSysappBarWidth * kSysappBarHeight];
extern const uint16_t kSysappBarLight[kSysappBarWidth * kSysappBarHeight];
