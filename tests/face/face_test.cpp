// The face library through its six functions: ids, places, key numbers,
// the keyboard table, and the built-in pictures themselves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "face/pellin.h"

namespace {
struct FreeBitmap {
  void operator()(PellinBitmap* b) const { std::free(b); }
};
using Bitmap = std::unique_ptr<PellinBitmap, FreeBitmap>;

Bitmap load(uint32_t id) {
  PellinBitmap* b = nullptr;
  EXPECT_EQ(LoadBitmapData(static_cast<uint16_t>(id), &b), 1u);
  return Bitmap(b);
}

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};
Rgb pixel(PellinBitmap* b, uint32_t x, uint32_t y) {
  const uint8_t* p = pellin_pixels(b) + (static_cast<size_t>(y) * b->width + x) * 3;
  return {p[0], p[1], p[2]};
}

TEST(FaceIds, ResourceIdsOfBothFaces) {
  struct Case { uint32_t face, part, state, id; };
  const Case cases[] = {
      {1, 0, 1, 101}, {1, 0, 0, 101}, {7, 0, 1, 101}, {0, 0, 0, 302}, {1, 51, 1, 0}, {0, 200, 0, 0},
      {1, 1, 0, 192}, {1, 1, 1, 142}, {0, 1, 1, 242}, {1, 11, 1, 102}, {1, 50, 0, 191}, {0, 50, 0, 291},
      {5, 19, 1, 110},  // any nonzero face is the full case
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetResourceID(c.face, c.part, c.state), c.id) << c.face << "," << c.part << "," << c.state;
}

TEST(FacePlaces, NormalPicturesHavePlacesPressedOnesDoNot) {
  struct Case { uint16_t id; int32_t x, y; };
  const Case cases[] = {{102, 57, 466}, {210, 430, 92}, {202, 16, 363}, {241, 745, 404}, {142, 365, 446}};
  for (const auto& c : cases) {
    PellinBitmap* b = nullptr;
    int32_t x = -9, y = -9;
    ASSERT_EQ(GetBitmapData(c.id, &b, &x, &y), 1u) << c.id;
    EXPECT_EQ(x, c.x) << c.id;
    EXPECT_EQ(y, c.y) << c.id;
    EXPECT_NE(b, nullptr);
    std::free(b);
  }
  for (uint16_t id : {192, 101, 302, 0, 252, 400}) {
    PellinBitmap* b = reinterpret_cast<PellinBitmap*>(0x1);
    int32_t x = -9, y = -9, w = -9, h = -9;
    EXPECT_EQ(GetBitmapData(id, &b, &x, &y), 0u) << id;
    EXPECT_EQ(GetBitmapSize(id, &x, &y, &w, &h), 0u) << id;
    EXPECT_EQ(b, reinterpret_cast<PellinBitmap*>(0x1));  // outputs untouched
    EXPECT_EQ(x, -9);
    EXPECT_EQ(w, -9);
  }
}

TEST(FaceKeys, KeyNumbersAndKeyboardTable) {
  EXPECT_EQ(GetKIKO(34) & 0xFF, 0x11u);
  EXPECT_EQ(GetKIKO(0) & 0xFF, 0x29u);
  EXPECT_EQ(GetKIKO(50) & 0xFF, 0u);
  EXPECT_EQ(GetKIKO(0xFFFFFFFFu) & 0xFF, 0u);
  struct Case { uint32_t c, vk; uint32_t found; uint8_t key; };
  const Case cases[] = {
      {0, 9, 1, 0x11},   {32, 0, 1, 0x11},  {0, 13, 1, 0x32}, {0, 8, 1, 0x45},  {0, 46, 1, 0x45},
      {46, 0, 1, 0x62},  // '.' as a character is the dot, not Delete
      {40, 0, 1, 0x56},  {0, 40, 1, 0x38},  // '(' vs the Down key
      {'7', 0, 1, 0x75}, {0, 117, 1, 0x2A}, {0, 0, 0, 0},      {'a', 0, 0, 0},   {0, 123, 0, 0},
      {'^', 13, 1, 0x58},  // a character wins over the virtual key
      {'q', 13, 0, 0},     // ... and a character without a record is not retried as a key
  };
  for (const auto& c : cases) {
    uint8_t key = 0xEE;
    EXPECT_EQ(GetKeyboardInfo(c.c, c.vk, &key), c.found) << c.c << "," << c.vk;
    EXPECT_EQ(key, c.found ? c.key : 0xEE) << c.c << "," << c.vk;
  }
}

TEST(FaceArt, EveryPictureDecodesAtItsSize) {
  Bitmap full = load(101), compact = load(302);
  ASSERT_TRUE(full && compact);
  EXPECT_EQ(full->width, 498u);
  EXPECT_EQ(full->height, 1023u);
  EXPECT_EQ(compact->width, 820u);
  EXPECT_EQ(compact->height, 463u);
  for (uint32_t face : {1u, 0u}) {
    for (uint32_t part = 1; part <= 50; ++part) {
      uint32_t expect_w = part <= 4 ? 36 : part <= 10 ? 42 : part <= 30 ? 59 : 70;
      uint32_t expect_h = part <= 4 ? 36 : part <= 10 ? 42 : part <= 30 ? 34 : 47;
      for (uint32_t state : {0u, 1u}) {
        Bitmap b = load(GetResourceID(face, part, state));
        ASSERT_TRUE(b) << face << "," << part << "," << state;
        EXPECT_EQ(b->width, expect_w);
        EXPECT_EQ(b->height, expect_h);
      }
      int32_t x, y, w, h;
      ASSERT_EQ(GetBitmapSize(static_cast<uint16_t>(GetResourceID(face, part, 1)), &x, &y, &w, &h), 1u);
      EXPECT_EQ(static_cast<uint32_t>(w), expect_w);
      EXPECT_EQ(static_cast<uint32_t>(h), expect_h);
    }
  }
  EXPECT_EQ(load(100), nullptr);
  EXPECT_EQ(load(303), nullptr);
}

// Keys lie on the case and off the screen place; on the full case they stay
// above the band at the bottom too (on the compact case the band covers the
// foot of the DOWN key, whose place is fixed). The screen place and the band
// rows of the base are one plain colour.
TEST(FaceArt, KeysKeepClearOfScreenAndBand) {
  struct Face { uint32_t face; int lcd_x, lcd_y, band; };
  for (const Face f : {Face{1, 57, 130, 30}, Face{0, 15, 38, 10}}) {
    Bitmap base = load(GetResourceID(f.face, 0, 1));
    ASSERT_TRUE(base);
    const int w = static_cast<int>(base->width), h = static_cast<int>(base->height);
    for (uint32_t part = 1; part <= 50; ++part) {
      int32_t x, y, pw, ph;
      ASSERT_EQ(GetBitmapSize(static_cast<uint16_t>(GetResourceID(f.face, part, 1)), &x, &y, &pw, &ph), 1u);
      EXPECT_GE(x, 0);
      EXPECT_GE(y, 0);
      EXPECT_LE(x + pw, w);
      EXPECT_LE(y + ph, f.face ? h - f.band : h) << "part " << part;
      bool clear_of_lcd = x + pw <= f.lcd_x || x >= f.lcd_x + 384 || y + ph <= f.lcd_y || y >= f.lcd_y + 216;
      EXPECT_TRUE(clear_of_lcd) << "part " << part;
    }
    const Rgb lcd = pixel(base.get(), f.lcd_x, f.lcd_y);
    for (int y = f.lcd_y; y < f.lcd_y + 216; ++y)
      for (int x = f.lcd_x; x < f.lcd_x + 384; ++x) ASSERT_EQ(pixel(base.get(), x, y), lcd) << x << "," << y;
    const Rgb band = pixel(base.get(), 0, h - f.band);
    for (int y = h - f.band; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(pixel(base.get(), x, y), band) << x << "," << y;
  }
}

TEST(FaceArt, PressedPicturesDifferFromNormalOnes) {
  for (uint32_t part : {1u, 5u, 11u, 50u}) {
    Bitmap n = load(GetResourceID(1, part, 1)), p = load(GetResourceID(1, part, 0));
    ASSERT_TRUE(n && p);
    size_t bytes = static_cast<size_t>(n->width) * n->height * 3;
    EXPECT_NE(std::memcmp(pellin_pixels(n.get()), pellin_pixels(p.get()), bytes), 0) << part;
  }
}
}  // namespace
