#pragma once
// The System application's pictures, made at build time by
// tools/picture-art/make_system_images.py (our own art).
#include <cstdint>

#include "firmware/picture/pict.h"

// The System Manager's background: 384 x 168, 16-bit, compressed.
extern const PictImage kSysappBackground;
// The brightness bars beside the level: RGB565, kSysappBarWidth x kSysappBarHeight.
constexpr int kSysappBarWidth = 18, kSysappBarHeight = 24;
extern const uint16_t kSysappBarDark[kSysappBarWidth * kSysappBarHeight];
extern const uint16_t kSysappBarLight[kSysappBarWidth * kSysappBarHeight];
