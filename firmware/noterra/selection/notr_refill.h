#pragma once
// The refill rule that carries text which does not fit one strip into the
// next: a working line takes characters (with their colour bytes) from a
// source while the line and the character stay below 256 bytes. A full line
// is cut behind the last ". " (period and blank) added since the line began
// or was last cut, else behind the last break character, else before the
// character that did not fit; the characters behind the cut go back to the
// source and are read again into the next line. Both places are forgotten
// at every cut. A carriage return taken from the clipboard ends the line at
// once (a line feed right behind it goes with it).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "firmware/noterra/docitem/notr_doc.h"

struct NotrRefillChar {
  uint8_t byte;
  uint8_t colour;
  uint8_t from_clip;  // a carriage return ends the line only in clipboard text
};

struct NotrRefillLine {
  uint8_t text[kNotrTextBuffer];
  uint8_t colors[kNotrTextBuffer];
  int length;
  int period_place;  // -1: none remembered
  int break_place;
};

struct NotrRefillSource {
  std::vector<NotrRefillChar> chars;
  size_t at = 0;
};

enum NotrRefillStop {
  NOTR_REFILL_SOURCE_END = 0,  // every character was taken
  NOTR_REFILL_FULL = 1,        // the line is full and cut
  NOTR_REFILL_LINE_END = 2,    // a carriage return ended the line
};

// A working line that begins with length bytes of text and colours.
void notr_refill_begin(NotrRefillLine* line, const uint8_t* text, const uint8_t* colors, int length);
// Adds characters until the source ends, the line is cut or a carriage
// return ends it (the return and its line feed are then taken).
NotrRefillStop notr_refill_fill(NotrRefillLine* line, NotrRefillSource* source);
// Appends length bytes of text with their colours (null: 0x70) to a source.
void notr_refill_append(NotrRefillSource* source, const uint8_t* text, const uint8_t* colors, int length,
                        bool from_clip);
