// Lookup and drawing of the style sample images.
#include "firmware/dialogs/colour_style/style_samples.h"

#include "firmware/screen/bitmap_blit.h"
#include "firmware/screen/video_memory.h"

const uint8_t* style_line_sample(int value) {
  // The record of value 255 ends the search, so 255 itself can never match and gives the first
  // image.
  for (const StyleSample* s = kLineStyleSamples; s->value != 255; ++s)
    if (s->value == value) return s->image;
  return kLineStyleSamples[0].image;
}

const uint8_t* style_mark_sample(int value) {
  // This table is bounded by its count and needs no end record.
  for (int i = 0; i < kMarkSampleCount; ++i)
    if (kMarkSamples[i].value == value) return kMarkSamples[i].image;
  return kMarkSamples[0].image;
}

void style_sample_draw(const uint8_t* image, int y) { style_sample_draw_at(image, 272, y); }

void style_sample_draw_at(const uint8_t* image, int x, int y) {
  // Without an image or video memory nothing is drawn.
  if (!image || !g_video_memory) return;
  disp_blit_bits_area(image, x, y, kStyleSampleWidth, kStyleSampleHeight);
}
