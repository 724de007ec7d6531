#pragma once
// What the Pie chart's drawing, swatches and value list share: a sector's
// colour and paint style, its swatch, and the running angles.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

struct GraphScreen;

struct PieLook {
  uint8_t colour;
  int paint;
};

// DCLIST(s + 62) (area colours) and DCLIST(s + 65) (paint styles).
uint8_t sgraph_pie_area_store(int slot);
uint8_t sgraph_pie_paint_store(int slot);
// Both stores made with n entries and the record's defaults when absent
// (Color Link off): 0, or 4 / 22 after the error box.
int sgraph_pie_ensure_stores(const uint8_t* extended, int slot, uint32_t n);
// The look of sector i: with Color Link on the data list's companion entry
// (Lighter; 4 when it cannot be read), else the stores' entries, falling
// back to the record's nibbles.
int sgraph_pie_look(const uint8_t* extended, int slot, uint32_t i, PieLook* look);
// The border colour; true when the border is Clear.
uint8_t sgraph_pie_border(const uint8_t* extended);
bool sgraph_pie_clear(const uint8_t* extended);
// The swatch of value-list row k (0-8) in the look, with its border unless
// the border is Clear.
void sgraph_pie_swatch(uint32_t k, const PieLook& look, const uint8_t* extended, bool framed, GraphScreen* screen);
// Percentage i of STAT10: 0, 4 unreadable, 25 complex.
int sgraph_pie_percent(uint32_t i, BcdReal* out);
