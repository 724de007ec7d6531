#pragma once
// The built-in screen images: backgrounds of application screens, each
// 384 x 168 pixels, RGB565, compressed. Their pixels are made at build time
// by tools/picture-art/make_builtin_images.py.
#include "firmware/picture/pict.h"

constexpr int kPictBuiltinCount = 27;
extern const PictImage kPictBuiltinImages[kPictBuiltinCount];
