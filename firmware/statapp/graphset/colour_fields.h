#pragma once
// The colour settings of a graph's extension record: which byte halves each
// colour row's menu code edits, the text the row shows, where the popup
// starts and how its answer lands. The popups themselves run in
// colour_edit.cpp.
#include <cstdint>

#include "firmware/screen/messages/msg_types.h"

enum StatColourStyle : uint8_t {
  SCS_GRAPH,   // line colour with an Auto bit (0x20 of the same byte)
  SCS_LINE,    // the same colour, edited without Auto (which it clears)
  SCS_PLAIN,   // a line colour half
  SCS_BORDER,  // a line colour half and a Clear half
  SCS_AREA,    // an area colour half and a flags half (2 Auto, 1 lighter)
};

struct StatColourField {
  uint8_t code;  // the control code of the row's menu
  StatColourStyle style;
  uint8_t byte, half;              // the colour
  uint8_t extra_byte, extra_half;  // the Clear or flags half
};
constexpr uint8_t kStatGraphAutoBit = 0x20;
constexpr uint8_t kStatAreaAuto = 2, kStatAreaLighter = 1;

// The field a colour code edits; null for other codes.
const StatColourField* stat_colour_field(uint32_t code);
// The value text of a colour row ("Link" is the caller's).
void stat_colour_text(const uint8_t* ext, const StatColourField& f, MsgText* out);
// The popup's starting item: 253 Auto, 254 Clear or the colour.
uint8_t stat_colour_start(const uint8_t* ext, const StatColourField& f);
// A colour list's answer: 253 Auto, 254 Clear, 0-7 a colour; 255
// (cancelled) and answers the style does not take change nothing.
void stat_colour_store(uint8_t* ext, const StatColourField& f, uint8_t chosen);
// The area popup's confirmed answer: colour 253 (Auto) or 0-7, shade 1
// lighter or 0 normal.
void stat_area_store(uint8_t* ext, const StatColourField& f, uint8_t colour, uint8_t shade);
