#pragma once
// The sample images of the line styles and marks shown in the style lists:
// 66 x 18 pixels, one bit a pixel, rows of 9 bytes (162 bytes an image),
// drawn black on white with the top-left pixel at x 272.
#include <cstdint>

constexpr int kStyleSampleWidth = 66;
constexpr int kStyleSampleHeight = 18;
constexpr int kStyleSampleBytes = 162;

struct StyleSample {
  uint8_t value;
  uint8_t image[kStyleSampleBytes];
};

// Line styles 2, 3, 5, 8, 18, then a record of value 255 that ends the table.
extern const StyleSample kLineStyleSamples[];
// Marks 1..7 (7: the mixed mark, the frame only).
extern const StyleSample kMarkSamples[];
extern const int kMarkSampleCount;

// The image of a value; a value without a record gives the table's first.
const uint8_t* style_line_sample(int value);
const uint8_t* style_mark_sample(int value);
// Draws an image black on white, opaque, top-left at (272, y) of the work area.
void style_sample_draw(const uint8_t* image, int y);
// The same with the top-left pixel at (x, y).
void style_sample_draw_at(const uint8_t* image, int x, int y);
