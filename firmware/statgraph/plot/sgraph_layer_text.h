#pragma once
// Texts of the Pie and Bar graphs, written into the graph screen's drawing
// layer: printed into a code image of the work area first, then every pixel
// the printer set goes through the plotters' dot pen (so it is clipped to
// the graph area and kept with the graphs when the screen is composed).
// Coordinates are work-area pixels; colours palette indexes.
#include <cstdint>

struct GraphScreen;

// Medium print modes: opaque, and ink only.
constexpr int kSgTextOpaque = 0;
constexpr int kSgTextInkOnly = 1;

// The medium font, fg on bg; bold adds an ink-only copy one pixel right and
// down. Returns the end x.
int32_t sgraph_text_medium(GraphScreen* screen, int32_t x, int32_t y, const char* text, int fg, int bg, bool bold);
// The small font in `mode` (bit 0x8000: a white copy one pixel right and
// down first; low bits as the small print modes, 1 ink only), in colour
// (its low four bits); characters that would end beyond right_limit are
// left out and nothing is drawn below y 184. Returns the end x.
int32_t sgraph_text_small(GraphScreen* screen, int32_t x, int32_t y, const char* text, int mode, int colour,
                          int32_t right_limit);
// The leading bytes of `text` whose medium-font width stays within `width`
// pixels, copied into out (cap bytes with the terminator); a two-byte
// character is never split.
void sgraph_text_fit_medium(const char* text, int32_t width, char* out, int cap);
