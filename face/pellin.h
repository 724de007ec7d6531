#pragma once
// The calculator-face library: the pictures of the case and the layout of
// its keys. Six plain C functions; every bitmap handle they hand out is a
// malloc'd PellinBitmap that the caller frees with free().
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PELLIN_API __attribute__((visibility("default")))

// A decoded picture: width, height, then width * height pixels of three
// bytes (red, green, blue), rows from the top, no padding.
typedef struct PellinBitmap {
  uint32_t width;
  uint32_t height;
} PellinBitmap;

static inline uint8_t* pellin_pixels(PellinBitmap* bitmap) { return (uint8_t*)(bitmap + 1); }

// Faces: 1 the full case (portrait), 0 the compact case (landscape).
// Always 1; *bitmap is null when there is no picture of that id.
PELLIN_API uint32_t LoadBitmapData(uint16_t id, PellinBitmap** bitmap);
// Part 0 is the base picture; parts 1..50 the keys; state nonzero: normal
// picture, 0: pressed. 0 for a part above 50.
PELLIN_API uint32_t GetResourceID(uint32_t face, uint32_t part, uint32_t state);
// 1 with the picture and its position for a normal key picture; 0 for any
// other id (outputs untouched): a pressed picture sits where its normal one does.
PELLIN_API uint32_t GetBitmapData(uint16_t id, PellinBitmap** bitmap, int32_t* x, int32_t* y);
// 1 with position and pixel size, 0 as GetBitmapData.
PELLIN_API uint32_t GetBitmapSize(uint16_t id, int32_t* x, int32_t* y, int32_t* width, int32_t* height);
// The key number (column * 16 + row) of part index 0..49 in the low byte.
PELLIN_API uint32_t GetKIKO(uint32_t index);
// The key of a typed character (nonzero) or else of a virtual key: 1 and
// the key number, 0 when no record matches.
PELLIN_API uint32_t GetKeyboardInfo(uint32_t character, uint32_t virtual_key, uint8_t* key_number);

#ifdef __cplusplus
}
#endif
